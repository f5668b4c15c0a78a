#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/customers_table.h"
#include "data/local/tables/deliveries_table.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QListView;
class QPushButton;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::ui {
class AppTopBar;
} // namespace korvi::ui

namespace korvi::deliveries {

class DeliveryListModel;

// "/deliveries": every delivery of the shop, earliest first, one card each; a card
// opens the editor on that delivery and "PLANIFIER UNE LIVRAISON" plans a new one
// (only when the shop has a customer). Any signed-in user may use it.
class DeliveriesScreen : public QWidget
{
    Q_OBJECT

public:
    DeliveriesScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~DeliveriesScreen() override;

    // Opens the editor on the delivery of `row`, or on a new one.
    void openEditor(std::optional<int> row);
    void back();

    ui::AppTopBar *topBar() const { return m_topBar; }
    QListView *list() const { return m_list; }
    DeliveryListModel *model() const { return m_model; }
    QLabel *emptyLabel() const { return m_empty; }
    QPushButton *planButton() const { return m_plan; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void placePlanButton();
    QList<data::Customer> customers() const;

    app::AppContainer &m_container;
    app::Router &m_router;
    std::shared_ptr<core::LiveSource<QList<data::Delivery>>> m_deliveries;
    std::shared_ptr<core::LiveSource<QList<data::Customer>>> m_customers;
    ui::AppTopBar *m_topBar;
    QListView *m_list;
    DeliveryListModel *m_model;
    QLabel *m_empty;
    QPushButton *m_plan;
    bool m_editorOpen = false;
};

} // namespace korvi::deliveries
