#pragma once

#include "core/live/live_source.h"
#include "core/stock/inventory_count.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/settings_table.h"
#include "features/stock/inventory/inventory_counts.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QHBoxLayout;
class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::common {
class DataExportButton;
}

namespace korvi::ui {
class ChoiceChip;
}

namespace korvi::inventory {

class InventoryListModel;

// "/inventory": the physical stock count. The user types what was found for each
// active product, sees at once which products differ from the recorded stock and what
// the gaps are worth at purchase price, then records the count: every product whose
// count differs takes it, with an "adjustment" movement of reason "inventory", all in
// one transaction.
class InventoryScreen : public QWidget
{
    Q_OBJECT

public:
    InventoryScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~InventoryScreen() override;

    bool isBusy() const { return m_busy; }
    const core::InventorySummary &summary() const { return m_summary; }
    const InventoryCounts &counts() const { return m_counts; }
    const std::optional<QString> &selectedCategory() const { return m_category; }

    void selectCategory(const std::optional<QString> &categoryId);
    void save();

    // The body shown: "loading", "error", "empty" or "counting".
    QString bodyState() const;
    QLineEdit *searchField() const { return m_search; }
    QList<ui::ChoiceChip *> categoryChips() const;
    QListView *listView() const { return m_list; }
    InventoryListModel *model() const { return m_model; }
    QWidget *summaryCard() const { return m_summaryCard; }
    QLabel *gapsLabel() const { return m_gaps; }
    QLabel *shortageLabel() const { return m_shortage; }
    QLabel *surplusLabel() const { return m_surplus; }
    QLabel *noMatchLabel() const { return m_noMatch; }
    QLabel *helpLabel() const { return m_help; }
    QPushButton *saveButton() const { return m_save; }
    common::DataExportButton *exportButton() const { return m_export; }

private:
    QWidget *buildCounting();
    QWidget *buildSummary();
    void rebuild();
    void rebuildChips(const QList<data::Product> &products);
    QList<data::Product> visibleProducts() const;
    void showFigures();
    void setBusy(bool busy);
    void retry();

    app::AppContainer &m_container;
    app::Router &m_router;
    std::shared_ptr<core::LiveSource<QList<data::Product>>> m_products;
    std::shared_ptr<core::LiveSource<QList<data::Category>>> m_categories;
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> m_settings;

    InventoryCounts m_counts;
    // The active products as of the last rebuild, in name order.
    QList<data::Product> m_all;
    std::optional<QString> m_category;
    core::InventorySummary m_summary;
    bool m_busy = false;
    QStringList m_chipIds;

    QStackedLayout *m_body = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_counting = nullptr;
    common::DataExportButton *m_export = nullptr;
    QLineEdit *m_search = nullptr;
    QWidget *m_chipBox = nullptr;
    QHBoxLayout *m_chipLayout = nullptr;
    QStackedLayout *m_listArea = nullptr;
    QLabel *m_noMatch = nullptr;
    QLabel *m_help = nullptr;
    QWidget *m_summaryCard = nullptr;
    QLabel *m_gaps = nullptr;
    QLabel *m_shortage = nullptr;
    QLabel *m_surplus = nullptr;
    QListView *m_list = nullptr;
    InventoryListModel *m_model = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace korvi::inventory
