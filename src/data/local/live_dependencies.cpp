#include "data/local/live_dependencies.h"

namespace korvi::data {

LiveDependencies::LiveDependencies(const QSet<QString> &tables)
{
    for (const QString &table : tables)
        m_tables.insert(table.toLower());
}

LiveDependencies &LiveDependencies::onPeriod(const QDateTime &start, const QDateTime &end)
{
    // An invalid period reads nothing: any write runs it again, to give its error.
    if (!start.isValid() || !end.isValid())
        return *this;
    // Dates are stored to the second: the period holds the stored seconds from the first
    // at or after `start` to the last before `end`.
    const auto ceilSeconds = [](const QDateTime &moment) {
        const qint64 ms = moment.toMSecsSinceEpoch();
        return ms / 1000 + ((ms % 1000 > 0) ? 1 : 0);
    };
    return onDays(QDateTime::fromSecsSinceEpoch(ceilSeconds(start)).date(),
                  QDateTime::fromSecsSinceEpoch(ceilSeconds(end) - 1).date());
}

LiveDependencies &LiveDependencies::onDays(const QDate &first, const QDate &last)
{
    m_firstDay = first;
    m_lastDay = last;
    return *this;
}

LiveDependencies &LiveDependencies::onProductLabelsOnly()
{
    m_productLabelsOnly = true;
    return *this;
}

LiveDependencies &LiveDependencies::onCreditSalesOnly()
{
    m_creditSalesOnly = true;
    return *this;
}

bool LiveDependencies::concerns(const ChangeSet &changes) const
{
    for (const QString &table : m_tables) {
        if (!changes.tables.contains(table))
            continue;
        if (m_creditSalesOnly && changes.datedTables.contains(table)
            && (table == QLatin1String("sales") || table == QLatin1String("sale_payments"))) {
            if (changes.creditSalesChanged)
                return true;
            continue;
        }
        if (m_productLabelsOnly && table == QLatin1String("products") && changes.productsKnown) {
            if (changes.productLabelsChanged)
                return true;
            continue;
        }
        if (m_firstDay && changes.datedTables.contains(table)) {
            if (changes.touchesDays(*m_firstDay, *m_lastDay))
                return true;
            continue;
        }
        return true;
    }
    return false;
}

} // namespace korvi::data
