#pragma once

#include "data/local/tables/sales_table.h"

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QListView;
class QPushButton;
class QStackedLayout;

namespace korvi::ui {
class AmountText;
class AppTopBar;
class IconTileButton;
} // namespace korvi::ui

namespace korvi::history {

class HistorySalesModel;

// The compact sales history as drawn: a top bar with its back arrow, the day selector,
// the violet day card (the money collected and the number of sales) and the day's
// sales as tiles, or "Aucune vente ce jour". It holds no state: HistoryScreen gives
// it the values and what each control does.
class HistoryView : public QWidget
{
    Q_OBJECT

public:
    struct Values
    {
        QString dayText;
        // The day can be chosen from a calendar (tapping the date).
        bool canPickDay = false;
        // The arrows are drawn, and which of them act.
        bool showArrows = false;
        bool canGoBack = false;
        bool canGoForward = false;
        qint64 collected = 0;
        qint64 salesCount = 0;
        QList<data::Sale> sales;
    };
    struct Actions
    {
        std::function<void()> back;
        std::function<void()> previousDay;
        std::function<void()> nextDay;
        std::function<void()> pickDay;
        std::function<void(const QString &saleId)> openSale;
    };

    explicit HistoryView(Actions actions, QWidget *parent = nullptr);

    void setValues(const Values &values);

    ui::AppTopBar *topBar() const { return m_top; }
    ui::IconTileButton *previousButton() const { return m_previous; }
    ui::IconTileButton *nextButton() const { return m_next; }
    QPushButton *dayButton() const { return m_day; }
    ui::AmountText *collectedAmount() const { return m_collected; }
    QLabel *countLabel() const { return m_count; }
    QListView *saleList() const { return m_list; }
    HistorySalesModel *saleModel() const { return m_model; }
    QLabel *emptyLabel() const { return m_empty; }

private:
    QWidget *buildDaySelector();
    QWidget *buildDayCard();
    QWidget *buildList();

    Actions m_actions;
    bool m_canPickDay = false;
    ui::AppTopBar *m_top = nullptr;
    ui::IconTileButton *m_previous = nullptr;
    ui::IconTileButton *m_next = nullptr;
    QPushButton *m_day = nullptr;
    ui::AmountText *m_collected = nullptr;
    QLabel *m_count = nullptr;
    QStackedLayout *m_listPages = nullptr;
    QListView *m_list = nullptr;
    HistorySalesModel *m_model = nullptr;
    QLabel *m_empty = nullptr;
};

} // namespace korvi::history
