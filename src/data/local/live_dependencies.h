#pragma once

#include "data/local/sql/change_set.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>

namespace korvi::data {

// What a live query reads, finely enough for a write that cannot change its result not
// to run it again: the tables, and optionally
// - the local days it reads of the dated tables (sales, their lines and payments,
//   expenses): a write of those tables on other days leaves it alone;
// - that it reads of the products only what names and sorts them (name, category,
//   attributes, active, deletion): a change of stock or prices leaves it alone;
// - that it reads only the sales on credit and their payments: a cash sale leaves it
//   alone.
// Where a change does not say which rows it wrote, the query runs again.
class LiveDependencies
{
public:
    explicit LiveDependencies(const QSet<QString> &tables);

    // Only the days of [start, end) count, for the dated tables.
    LiveDependencies &onPeriod(const QDateTime &start, const QDateTime &end);
    // Only the days first … last (inclusive) count, for the dated tables.
    LiveDependencies &onDays(const QDate &first, const QDate &last);
    LiveDependencies &onProductLabelsOnly();
    // Only sales on credit and their payments count, of the sales and payments.
    LiveDependencies &onCreditSalesOnly();

    const QSet<QString> &tables() const { return m_tables; }
    bool concerns(const ChangeSet &changes) const;

private:
    QSet<QString> m_tables; // lower case
    std::optional<QDate> m_firstDay;
    std::optional<QDate> m_lastDay;
    bool m_productLabelsOnly = false;
    bool m_creditSalesOnly = false;
};

} // namespace korvi::data
