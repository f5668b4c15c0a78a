#pragma once

#include "data/repositories/expenses/expense_occurrences.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QListView;
class QPushButton;
class QStackedLayout;

namespace korvi::ui {
class AmountText;
class AppCard;
class AppTopBar;
} // namespace korvi::ui

namespace korvi::expenses {

class ExpenseOccurrenceModel;

// The compact expenses list: the top bar with its back button, the period box, the
// period's total, the entries (or "Aucune dépense sur la période") and the floating
// "Ajouter" button. It shows what its screen gives it and calls the screen back.
class ExpensesView : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> back;
        std::function<void()> pickPeriod;
        std::function<void()> add;
        // A tap on the entry of that row; only called while entries react.
        std::function<void(int row)> openEntry;
    };

    struct State
    {
        QString periodLabel;
        qint64 total = 0;
        QList<data::ExpenseOccurrence> entries;
        // Whether a tap on an entry opens its actions (administrators).
        bool entriesReact = false;
    };

    explicit ExpensesView(Actions actions, QWidget *parent = nullptr);

    void setState(const State &state);

    ui::AppTopBar *topBar() const { return m_topBar; }
    QPushButton *periodBox() const { return m_periodBox; }
    QLabel *periodLabel() const { return m_periodLabel; }
    ui::AmountText *totalText() const { return m_total; }
    QListView *list() const { return m_list; }
    ExpenseOccurrenceModel *model() const { return m_model; }
    QLabel *emptyLabel() const { return m_empty; }
    QPushButton *addButton() const { return m_add; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildPeriodBox();
    QWidget *buildTotalCard();
    void placeAddButton();

    Actions m_actions;
    bool m_entriesReact = false;
    ui::AppTopBar *m_topBar = nullptr;
    QPushButton *m_periodBox = nullptr;
    QLabel *m_periodLabel = nullptr;
    ui::AmountText *m_total = nullptr;
    ui::AppCard *m_card = nullptr;
    QListView *m_list = nullptr;
    ExpenseOccurrenceModel *m_model = nullptr;
    QLabel *m_empty = nullptr;
    QStackedLayout *m_listPages = nullptr;
    QPushButton *m_add = nullptr;
};

} // namespace korvi::expenses
