#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <optional>

namespace korvi::data {

// What committed writes changed, as finely as the connection could tell: the tables
// written and, for the tables whose rows it follows (see RowChangeTracking), the local
// days and the rows concerned. Live queries and caches use it to skip what a write did
// not touch; where it knows less, they must assume the worst.
struct ChangeSet
{
    // Tables written, in lower case.
    QSet<QString> tables;

    // Tables whose every written row is accounted for in `days` / `daysFrom`.
    QSet<QString> datedTables;
    // Local days of the dated rows written, before and after the change (a sale by its
    // sale date; its lines and payments by that date too, a payment also by its own).
    QSet<QDate> days;
    // Every day from this one on (a fixed monthly expense counts in every later month).
    std::optional<QDate> daysFrom;

    // A sale on credit, or a payment of one, was among the dated rows written (what the
    // debts read).
    bool creditSalesChanged = false;

    // Whether `productIds` lists every product row written.
    bool productsKnown = false;
    QSet<QString> productIds;
    // A product was added or removed, or its name, category, attributes, active flag or
    // deletion mark changed: anything beyond its figures (stock, prices).
    bool productLabelsChanged = false;

    bool isEmpty() const { return tables.isEmpty() && days.isEmpty() && !daysFrom && productIds.isEmpty(); }

    // Whether a dated row of a day in [first, last] was written.
    bool touchesDays(const QDate &first, const QDate &last) const;
    // Whether `table` (lower case) was written on a day in [first, last], or in a way
    // whose days are not known.
    bool touchesTableOn(const QString &table, const QDate &first, const QDate &last) const;

    // This change followed by `later`.
    void merge(const ChangeSet &later);
};

} // namespace korvi::data
