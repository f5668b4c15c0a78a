#pragma once

#include "data/local/tables/cash_sessions_table.h"

#include <QFuture>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace korvi::app {
class AppContainer;
}

namespace korvi::cashier {

namespace internal {
class SegButton;
}

// The content of the movement sheet: the choice "Sortie" ("cash-movement-out",
// chosen at first) or "Entrée" ("cash-movement-in"), the amount
// ("cash-movement-amount"), the optional reason ("cash-movement-reason") and
// "Enregistrer" ("cash-movement-save"). Tells saved() once the movement is stored.
class CashMovementSheet : public QWidget
{
    Q_OBJECT

public:
    CashMovementSheet(app::AppContainer &container, const data::CashSession &session, QWidget *parent = nullptr);

    // "out" or "in".
    QString type() const { return m_type; }
    void setType(const QString &type);
    bool isBusy() const { return m_busy; }

    // "Enregistrer": refuses an amount of 0 or one that is not whole Ariary; does
    // nothing while a write is under way or when nobody is signed in.
    void save();

signals:
    void saved();

private:
    void setBusy(bool busy);

    app::AppContainer &m_container;
    QString m_sessionId;
    QString m_type;
    internal::SegButton *m_out;
    internal::SegButton *m_in;
    QLineEdit *m_amount;
    QLineEdit *m_reason;
    QPushButton *m_save;
    bool m_busy = false;
};

// Records one cash movement of `session` from a sheet over the window of `from`;
// yields when the sheet has closed.
QFuture<void> showCashMovementSheet(QWidget *from, app::AppContainer &container, const data::CashSession &session);

} // namespace korvi::cashier
