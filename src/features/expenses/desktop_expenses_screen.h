#pragma once

#include "core/live/live_source.h"
#include "data/repositories/expenses/expense_occurrences.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::ui {
class IconTileButton;
}

namespace korvi::expenses {

class ExpenseFigureCard;
class ExpenseOccurrenceModel;

// "/expenses" for an administrator: one month at a time, with the month before for
// the trend: three key figures (the total, how many, what left the cash drawer) and
// the table of the month's expenses, each with its menu (edit, delete). A fixed
// monthly expense shows in every month it counts in.
class DesktopExpensesScreen : public QWidget
{
    Q_OBJECT

public:
    DesktopExpensesScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~DesktopExpensesScreen() override;

    // Local midnight of the shown month's first day.
    QDate month() const { return m_month; }
    // Moves the shown month by `months` (negative: back); never past the current month.
    void shiftMonth(int months);
    // Opens the menu of the table's row `row`; none for a row that can no longer change.
    QMenu *openActions(int row, const QPoint &at = {});
    // Opens the expense of the table's row `row` in its form, when it can still change.
    void openExpense(int row);

    QLabel *monthLabel() const { return m_monthLabel; }
    ui::IconTileButton *previousButton() const { return m_previous; }
    ui::IconTileButton *nextButton() const { return m_next; }
    ExpenseFigureCard *totalCard() const { return m_totalCard; }
    ExpenseFigureCard *countCard() const { return m_countCard; }
    ExpenseFigureCard *cashCard() const { return m_cashCard; }
    QListView *table() const { return m_table; }
    ExpenseOccurrenceModel *tableModel() const { return m_model; }
    QLabel *emptyLabel() const { return m_empty; }
    QLabel *footerCount() const { return m_footerCount; }
    QLabel *footerTotal() const { return m_footerTotal; }

private:
    QWidget *buildHeader();
    QWidget *buildTable();
    // The id of the expense of row `row` when the user may still change it.
    std::optional<QString> changeableExpense(int row) const;
    void watchMonth();
    void rebuild();

    app::AppContainer &m_container;
    app::Router &m_router;
    QDate m_month;
    std::shared_ptr<core::LiveSource<QList<data::ExpenseOccurrence>>> m_current;
    std::shared_ptr<core::LiveSource<QList<data::ExpenseOccurrence>>> m_previousMonth;

    QWidget *m_content = nullptr;
    QLabel *m_monthLabel = nullptr;
    ui::IconTileButton *m_previous = nullptr;
    ui::IconTileButton *m_next = nullptr;
    ExpenseFigureCard *m_totalCard = nullptr;
    ExpenseFigureCard *m_countCard = nullptr;
    ExpenseFigureCard *m_cashCard = nullptr;
    QListView *m_table = nullptr;
    ExpenseOccurrenceModel *m_model = nullptr;
    QLabel *m_empty = nullptr;
    QStackedLayout *m_tablePages = nullptr;
    QLabel *m_footerCount = nullptr;
    QLabel *m_footerTotal = nullptr;
};

} // namespace korvi::expenses
