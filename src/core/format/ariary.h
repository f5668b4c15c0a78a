#pragma once

#include <QString>
#include <QtGlobal>

namespace korvi::core {

// Amounts of money: whole Ariary, there is no smaller unit.
class Ariary final
{
public:
    Ariary() = delete;

    // "1 234 567 Ar", "-1 500 Ar", "0 Ar": digits grouped by three with an
    // ordinary space, whatever the system's locale. Defined for every qint64.
    static QString format(qint64 amount);
};

} // namespace korvi::core
