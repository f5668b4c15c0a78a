#pragma once

#include "core/cash/cash_totals.h"
#include "core/time/clock.h"
#include "core/live/live_source.h"
#include "data/local/tables/cash_movements_table.h"
#include "data/local/tables/cash_sessions_table.h"

#include <QDateTime>
#include <QFuture>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace korvi::data {

class AppDatabase;
class SqlConnection;

// The two kinds of cash movement. The totals count "in" as money put into the
// drawer and every other type as money taken out.
namespace cash_movement_type {
inline constexpr QLatin1StringView in{"in"};
inline constexpr QLatin1StringView out{"out"};
} // namespace cash_movement_type

// The cash drawer's sessions: opened with a float, fed by cash movements while
// open, closed with the counted cash, when the session's figures, the
// theoretical cash and the variance are stored in its row.
//
// Refusals: std::logic_error "une caisse est déjà ouverte" (opening while a
// session is open), std::logic_error "caisse déjà clôturée" (closing a closed
// session), std::invalid_argument "doit être > 0" (a movement below 1 Ar).
class CashSessionRepository
{
public:
    explicit CashSessionRepository(AppDatabase &database, core::Clock clock = core::systemClock());

    // Opens a session with the opening float. The check for an open session and
    // the insert are one transaction, so two quick requests cannot open two.
    QFuture<CashSession> openSession(const QString &cashierName, qint64 openingFloat, const QString &userId);

    // Records money put into ("in") or taken out of ("out") the drawer. The
    // session is not checked.
    QFuture<CashMovement> addMovement(qint64 amount, const std::optional<QString> &reason, const QString &sessionId,
                                      const QString &type, const QString &userId);

    // The open session that is not deleted, or none. When rows from another
    // device leave several open, the one opened last.
    std::shared_ptr<core::LiveSource<std::optional<CashSession>>> watchOpenSession();

    // The figures of a session from the rows that carry its id, computed once.
    QFuture<core::CashTotals> computeTotals(const QString &sessionId, qint64 openingFloat);
    // The same figures, computed again after every change of a sale, a payment,
    // an expense or a cash movement.
    std::shared_ptr<core::LiveSource<core::CashTotals>> watchTotals(qint64 openingFloat, const QString &sessionId);

    // Closes the session in one transaction: computes its figures from the rows
    // as they stand, stores them with the counted cash, the theoretical cash and
    // the variance (counted − theoretical), and returns the row as stored. A
    // session id that matches no row fails with the database's missing-row error.
    QFuture<CashSession> closeSession(qint64 countedAmount, const QString &sessionId);

    // The figures stored by the closing of `session`; an empty figure counts as 0,
    // so a session never closed gives its float and zeros.
    static core::CashTotals snapshotTotals(const CashSession &session);

    // Sessions that are not deleted opened in [start, end), newest first.
    std::shared_ptr<core::LiveSource<QList<CashSession>>> watchSessionsInRange(const QDateTime &start, const QDateTime &end);

    // The figures of a session read inside a job of the caller's own.
    static core::CashTotals readTotals(SqlConnection &connection, const QString &sessionId, qint64 openingFloat);

private:
    AppDatabase &m_database;
    core::Clock m_clock;
};

} // namespace korvi::data
