#pragma once

// Lets GoogleTest print rows, companions and Qt values in failure messages.

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <ostream>

namespace korvi::data {

template<typename T>
    requires TableRow<T> || TableCompanion<T>
void PrintTo(const T &value, std::ostream *out)
{
    *out << toString(value).toStdString();
}

} // namespace korvi::data

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &value, std::ostream *out)
{
    *out << '"' << value.toStdString() << '"';
}
inline void PrintTo(const QDateTime &value, std::ostream *out)
{
    *out << value.toString(Qt::ISODateWithMs).toStdString() << (value.timeSpec() == Qt::UTC ? " (UTC)" : " (local)");
}
QT_END_NAMESPACE
