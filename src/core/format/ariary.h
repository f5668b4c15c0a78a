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

    // An amount taken off a total: the minus sign U+2212, a space, then format():
    // "− 1 500 Ar". The amount is given as the positive sum taken off.
    static QString formatTakenOff(qint64 amount);
};

} // namespace korvi::core
