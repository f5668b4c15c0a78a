/*
 * Turns the notes that row-change triggers leave in temp.korvi_row_changes into the days, product
 * ids and flags of a ChangeSet. startTracking must come first: it creates the notes table and
 * records, in a Tracking companion of the connection, which tables are followed by day and which
 * by key. take then reads and empties the notes after a job and marks which written tables are
 * fully described. On a connection that never started tracking, take leaves the ChangeSet
 * unchanged.
 */
#include "data/local/sql/row_change_tracking.h"

#include "data/local/sql/change_set.h"
#include "data/local/sql/sql_connection.h"

#include <QDateTime>

namespace korvi::data::row_changes {

namespace {

// What a connection follows; kept beside it.
class Tracking final : public ConnectionCompanion
{
public:
    // Tables whose rows the triggers note by day, and by key; set by startTracking and read by
    // take.
    QSet<QString> dated;
    QSet<QString> keyed;
    // The companion only holds state; a commit needs nothing of it.
    void onCommitted(const ChangeSet &) override {}
};

Tracking *trackingOf(SqlConnection &connection, bool create)
{
    // A connection never asked to track keeps none.
    if (!create && !connection.hasCompanion<Tracking>())
        return nullptr;
    return &connection.companion<Tracking>([] { return new Tracking; });
}

} // namespace

void startTracking(SqlConnection &connection, const QSet<QString> &datedTables, const QSet<QString> &keyedTables)
{
    connection.executeScript(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS korvi_row_changes (tbl TEXT NOT NULL, at INTEGER, ref TEXT, "
                       "flags INTEGER NOT NULL DEFAULT 0);"));
    Tracking *tracking = trackingOf(connection, true);
    // A second call replaces both table sets rather than adding to them, while IF NOT EXISTS keeps
    // the notes table and any notes already in it.
    tracking->dated = datedTables;
    tracking->keyed = keyedTables;
}

void take(SqlConnection &connection, ChangeSet &changes, const QSet<QString> &announced)
{
    Tracking *tracking = trackingOf(connection, false);
    if (!tracking)
        return;
    bool any = false;
    // The local day of each distinct date, converted once.
    QSet<qint64> seconds;
    connection.forEachRow(QStringLiteral("SELECT tbl, at, ref, flags FROM temp.korvi_row_changes"), {},
                          [&](const SqlCursor &row) {
                              any = true;
                              const QString table = row.text(0);
                              const int flags = int(row.integer(3));
                              if (!row.isNull(1)) {
                                  const qint64 at = row.integer(1);
                                  // A fromDayOn note moves daysFrom back to the earliest such day
                                  // instead of adding a single day: a note of 2 March on a set
                                  // already from 5 March makes it 2 March.
                                  if (flags & fromDayOn) {
                                      const QDate day = QDateTime::fromSecsSinceEpoch(at).date();
                                      if (!changes.daysFrom || day < *changes.daysFrom)
                                          changes.daysFrom = day;
                                  } else {
                                      seconds.insert(at);
                                  }
                              }
                              // Only notes of keyed tables carry a ref, so each non-null ref is
                              // the key of a product row.
                              if (!row.isNull(2))
                                  changes.productIds.insert(row.text(2));
                              if (flags & rowLabels)
                                  changes.productLabelsChanged = true;
                              if (flags & creditSale)
                                  changes.creditSalesChanged = true;
                          });
    for (const qint64 at : seconds)
        changes.days.insert(QDateTime::fromSecsSinceEpoch(at).date());
    // The delete runs only when there were notes, so a take after a job that left none writes
    // nothing.
    if (any) {
        // Not a write of the shop's: the notes are only the connection's.
        const QSet<QString> written = connection.writtenTables();
        connection.execute(QStringLiteral("DELETE FROM temp.korvi_row_changes"));
        connection.restoreWrittenTables(written);
    }
    // A written table counts as dated only when followed by day and not announced by hand, since
    // an announced write left no notes to account for its rows.
    for (const QString &table : changes.tables) {
        if (announced.contains(table))
            continue;
        if (tracking->dated.contains(table))
            changes.datedTables.insert(table);
    }
    // This holds even when products was not written: an untouched products table then counts as
    // fully known, with no ids.
    if (tracking->keyed.contains(QStringLiteral("products")) && !announced.contains(QStringLiteral("products")))
        changes.productsKnown = true;
}

} // namespace korvi::data::row_changes
