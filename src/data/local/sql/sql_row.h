#pragma once

#include <QStringList>
#include <QVariant>
#include <memory>

namespace korvi::data {

// One row of a result: column names (shared by every row of the result) and values.
// A SQL NULL is an invalid QVariant; integers are qint64, reals double, texts QString,
// blobs QByteArray.
class SqlRow
{
public:
    SqlRow() = default;
    SqlRow(std::shared_ptr<const QStringList> names, QVariantList values)
        : m_names(std::move(names))
        , m_values(std::move(values))
    {
    }

    int size() const { return int(m_values.size()); }
    const QStringList &names() const;
    const QVariant &at(int index) const { return m_values.at(index); }
    const QVariantList &values() const { return m_values; }

    // Index of the column with that name, or -1.
    int indexOf(const QString &name) const;
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    // The value of the named column; throws std::out_of_range when there is no such column.
    const QVariant &value(const QString &name) const;

private:
    std::shared_ptr<const QStringList> m_names;
    QVariantList m_values;
};

} // namespace korvi::data
