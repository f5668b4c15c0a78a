#pragma once

#include "core/live/live_source.h"
#include "core/stock/stock_attribute_catalogue.h"
#include "data/local/tables/categories_table.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app
namespace korvi::ui {
class ErrorState;
class LoadingState;
} // namespace korvi::ui

namespace korvi::stock {

class AttributeGroupModel;

// "/stock/attributes": the stock of the variants of each article side by side along
// one characteristic (a size, a colour), one card per model with the stock of each
// value. The characteristic is picked in a selector; a search narrows the models.
class StockByAttributeScreen : public QWidget
{
    Q_OBJECT

public:
    StockByAttributeScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~StockByAttributeScreen() override;

    // "loading", "error", "none" (no characteristic at all) or "ready".
    QString state() const;
    // The characteristic last picked (kept when it disappears) and the one shown.
    const QString &chosen() const { return m_chosen; }
    QString effective() const { return m_effective; }
    void choose(const QString &name);
    void retry();

    QComboBox *selector() const { return m_selector; }
    QLineEdit *searchField() const { return m_search; }
    QListView *groupList() const { return m_list; }
    AttributeGroupModel *groupModel() const { return m_model; }
    QLabel *noMatchLabel() const { return m_noMatch; }
    ui::ErrorState *errorState() const { return m_error; }

private:
    QWidget *buildComparison();
    void rebuild();

    app::AppContainer &m_container;
    app::Router &m_router;
    QString m_chosen;
    QString m_effective;
    bool m_retrying = false;

    std::shared_ptr<core::LiveSource<core::StockAttributeCatalogue>> m_catalogue;
    std::shared_ptr<core::LiveSource<QList<data::Category>>> m_categories;

    QStackedLayout *m_pages = nullptr;
    ui::LoadingState *m_loading = nullptr;
    ui::ErrorState *m_error = nullptr;
    QLabel *m_none = nullptr;
    QWidget *m_comparison = nullptr;
    QComboBox *m_selector = nullptr;
    QLineEdit *m_search = nullptr;
    QStackedLayout *m_listPages = nullptr;
    QLabel *m_noMatch = nullptr;
    QListView *m_list = nullptr;
    AttributeGroupModel *m_model = nullptr;
};

} // namespace korvi::stock
