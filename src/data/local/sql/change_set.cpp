/*
 * Answers whether a set of committed changes reaches a span of local days, and folds a later set
 * into an earlier one. The merged set never claims to know more than both sets knew.
 */
#include "data/local/sql/change_set.h"

namespace korvi::data {

bool ChangeSet::touchesDays(const QDate &first, const QDate &last) const
{
    // An open-ended start on or before `last` reaches the span whatever `first` is: daysFrom of 1
    // March touches [1 January, 5 March].
    if (daysFrom && *daysFrom <= last)
        return true;
    for (const QDate &day : days) {
        if (day >= first && day <= last)
            return true;
    }
    return false;
}

bool ChangeSet::touchesTableOn(const QString &table, const QDate &first, const QDate &last) const
{
    if (!tables.contains(table))
        return false;
    // A written table whose days are not known counts as touched on every span.
    if (!datedTables.contains(table))
        return true;
    return touchesDays(first, last);
}

void ChangeSet::merge(const ChangeSet &later)
{
    // A table is dated in the merge only when every write of it, in either, was.
    QSet<QString> dated;
    for (const QString &table : tables + later.tables) {
        // A set that did not write the table says nothing against it being dated; a set that wrote
        // it undated keeps it undated after the merge.
        const bool knownHere = !tables.contains(table) || datedTables.contains(table);
        const bool knownLater = !later.tables.contains(table) || later.datedTables.contains(table);
        if (knownHere && knownLater)
            dated.insert(table);
    }
    const bool productsWrittenHere = tables.contains(QStringLiteral("products"));
    const bool productsWrittenLater = later.tables.contains(QStringLiteral("products"));
    // Likewise, the product ids stay complete only if each side that wrote products knew all of
    // its ids.
    productsKnown = (!productsWrittenHere || productsKnown) && (!productsWrittenLater || later.productsKnown);
    tables.unite(later.tables);
    datedTables = dated;
    days.unite(later.days);
    // The earliest open-ended start wins, since it covers any later one.
    if (later.daysFrom && (!daysFrom || *later.daysFrom < *daysFrom))
        daysFrom = later.daysFrom;
    productIds.unite(later.productIds);
    productLabelsChanged = productLabelsChanged || later.productLabelsChanged;
    creditSalesChanged = creditSalesChanged || later.creditSalesChanged;
}

} // namespace korvi::data
