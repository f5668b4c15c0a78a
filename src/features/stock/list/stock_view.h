#pragma once

#include "features/stock/stock_listing.h"

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedLayout;

namespace korvi::common {
class DataExportButton;
class HeaderActions;
} // namespace korvi::common
namespace korvi::ui {
class BannerCircleButton;
class BannerHeader;
class BannerLogoTile;
} // namespace korvi::ui

namespace korvi::stock {

class StockAttributeButton;
class StockCardModel;
class StockTabButton;

// Everything the overview shows at one moment, and what its controls do. A control
// whose callback is absent is left out (back, and the administrator's entry, exit,
// movements and card taps).
struct StockViewModel
{
    StockFilter tab = StockFilter::all;
    QList<StockRow> rows;
    StockSummary summary;
    QString initials;

    std::function<void(const QString &)> onSearchChanged;
    std::function<void(StockFilter)> onTabChosen;
    std::function<void()> onStockByAttribute;
    std::function<void()> onBack;
    std::function<void()> onEntry;
    std::function<void()> onExit;
    std::function<void()> onMovements;
    std::function<void(int)> onRowTapped;
};

// The layout of the stock overview: the banner with the back button or the logo, the
// title "Stock" and the subtitle of units and products; the export; the health line;
// the search; the three tabs with their counts; the stock by attribute; the cards;
// the administrator's buttons. It keeps nothing of its own: show() draws a model.
class StockView : public QWidget
{
    Q_OBJECT

public:
    // `search` is the screen's text holder; `exportButton` is placed as given.
    StockView(QLineEdit *search, common::HeaderActions *actions, common::DataExportButton *exportButton,
              QWidget *parent = nullptr);

    void show(StockViewModel model);

    ui::BannerHeader *header() const { return m_header; }
    ui::BannerCircleButton *backButton() const { return m_back; }
    QLabel *healthLabel() const { return m_health; }
    const QList<StockTabButton *> &tabs() const { return m_tabs; }
    StockAttributeButton *attributeButton() const { return m_attribute; }
    QListView *list() const { return m_list; }
    StockCardModel *model() const { return m_model; }
    QLabel *emptyLabel() const { return m_empty; }
    QPushButton *entryButton() const { return m_entry; }
    QPushButton *exitButton() const { return m_exit; }
    QPushButton *movementsButton() const { return m_movements; }

private:
    QWidget *buildLeading();

    StockViewModel m_current;
    ui::BannerHeader *m_header = nullptr;
    ui::BannerCircleButton *m_back = nullptr;
    ui::BannerLogoTile *m_logo = nullptr;
    QLabel *m_health = nullptr;
    QList<StockTabButton *> m_tabs;
    StockAttributeButton *m_attribute = nullptr;
    QListView *m_list = nullptr;
    StockCardModel *m_model = nullptr;
    QLabel *m_empty = nullptr;
    QStackedLayout *m_listPages = nullptr;
    QPushButton *m_entry = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_movements = nullptr;
    QWidget *m_adminRow = nullptr;
};

} // namespace korvi::stock
