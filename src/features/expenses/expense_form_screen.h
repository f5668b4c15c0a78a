#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/cash_sessions_table.h"
#include "data/local/tables/expenses_table.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::expenses {

class ExpenseFormView;

// "/expenses/new" and "/expenses/edit/:id": records a new expense or changes one.
// An administrator sets every value; a cashier only takes money out of the drawer of
// the cash session they opened themselves, with a reason: the form then dates it
// now, from the drawer, not monthly. A cashier cannot edit an expense. A refused or
// failed save keeps the form open and shows why, in French; a saved one leaves.
class ExpenseFormScreen : public QWidget
{
    Q_OBJECT

public:
    ExpenseFormScreen(app::AppContainer &container, app::Router &router, std::optional<QString> expenseId,
                      QWidget *parent = nullptr);
    ~ExpenseFormScreen() override;

    // The actions of the form, as its controls run them.
    void save();
    void pickDate();
    void close();

    bool isSaving() const { return m_saving; }
    const QDateTime &spentAt() const { return m_spentAt; }
    // Null for a cashier on an existing expense (the screen shows only that it is
    // reserved to the administrator).
    ExpenseFormView *view() const { return m_view; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool isAdmin() const;
    void load();
    void fill(const data::Expense &expense);
    void setSaving(bool saving);
    void showDate();
    void saved();

    app::AppContainer &m_container;
    app::Router &m_router;
    std::optional<QString> m_expenseId;
    std::shared_ptr<core::LiveSource<std::optional<data::CashSession>>> m_openSession;
    QDateTime m_spentAt;
    bool m_saving = false;
    ExpenseFormView *m_view = nullptr;
};

} // namespace korvi::expenses
