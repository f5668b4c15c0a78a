/*
 * Looks up a row's values by column name; a row without shared names behaves as if it had no
 * columns.
 */
#include "data/local/sql/sql_row.h"

#include <stdexcept>

namespace korvi::data {

const QStringList &SqlRow::names() const
{
    // A default-constructed row has no names, so it gets a lasting empty list to refer to.
    static const QStringList empty;
    return m_names ? *m_names : empty;
}

int SqlRow::indexOf(const QString &name) const
{
    return m_names ? int(m_names->indexOf(name)) : -1;
}

const QVariant &SqlRow::value(const QString &name) const
{
    const int index = indexOf(name);
    if (index < 0)
        throw std::out_of_range("no column named " + name.toStdString() + " in the result");
    return m_values.at(index);
}

} // namespace korvi::data
