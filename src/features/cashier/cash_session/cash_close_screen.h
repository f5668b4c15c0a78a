#pragma once

#include "core/cash/cash_totals.h"
#include "core/live/live_source.h"
#include "data/local/tables/cash_sessions_table.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::ui {
class AmountText;
class AppTopBar;
} // namespace korvi::ui

namespace korvi::cashier {

namespace internal {
class DifferenceBox;
}

// Ends the open cash session: the cash the drawer should hold ("cash-close-theoretical"),
// the counted cash ("cash-close-counted", "0" at first), the difference while it is
// typed ("cash-close-difference": "Manquant" or "Excédent"; a count that does not read
// says why under the field, "cash-close-counted-error", and shows no difference, "—")
// and "Confirmer la clôture"
// ("cash-close-confirm"), which closes the session, prints the final report and goes
// to "/cashier".
//
// Ordinary (the route "/cash-session/close"): the back arrow leaves the route and the
// session stays open. Mandatory (shown by the till in its place while the open session
// was opened on another day): the screen cannot be left backwards; its back arrow and
// Escape take an administrator to "/home" and anyone else to "/products".
class CashCloseScreen : public QWidget
{
    Q_OBJECT

public:
    CashCloseScreen(app::AppContainer &container, app::Router &router, bool mandatory, QWidget *parent = nullptr);

    bool isMandatory() const { return m_mandatory; }
    bool isBusy() const { return m_busy; }
    // The open session on display, if any.
    const std::optional<data::CashSession> &session() const { return m_session; }

    ui::AppTopBar *topBar() const { return m_topBar; }
    QLineEdit *countedField() const { return m_counted; }
    QPushButton *confirmButton() const { return m_confirm; }
    // The cash expected in the drawer, as shown.
    qint64 theoretical() const;
    // "Manquant" or "Excédent", and the signed amount beside it; no label and "—" while
    // the count does not read.
    QString differenceLabel() const;
    QString differenceText() const;

    // The back arrow and Escape.
    void goBack();
    // "Confirmer la clôture" for the session on display.
    void confirm();
    // The way out of the mandatory closing: nothing while the closing is under way.
    void leaveMandatoryClosure();

private:
    QWidget *buildContent();
    void showSession();
    void showFigures();
    void setBusy(bool busy);

    app::AppContainer &m_container;
    app::Router &m_router;
    bool m_mandatory;
    bool m_busy = false;
    std::shared_ptr<core::LiveSource<std::optional<data::CashSession>>> m_openSession;
    std::shared_ptr<core::LiveSource<core::CashTotals>> m_totals;
    std::optional<data::CashSession> m_session;

    ui::AppTopBar *m_topBar;
    QWidget *m_content = nullptr;
    ui::AmountText *m_theoretical = nullptr;
    QLineEdit *m_counted = nullptr;
    QLabel *m_countedError = nullptr;
    internal::DifferenceBox *m_differenceBox = nullptr;
    QLabel *m_differenceLabel = nullptr;
    QLabel *m_differenceValue = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace korvi::cashier
