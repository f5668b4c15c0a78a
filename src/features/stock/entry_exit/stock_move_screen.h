#pragma once

#include "core/live/live_source.h"
#include "core/numeric/value_bounds.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/products_table.h"
#include "features/stock/entry_exit/stock_entry_view.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <QWidget>
#include <exception>
#include <memory>
#include <optional>

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::stock {

// What the stock entry and exit screens share: the chosen product (from the route's
// "productId", then from the product sheet), the quantity with its ± steps, the date,
// the busy flag and the stock after the movement, all shown through StockEntryView.
// The chosen id counts as chosen even when it is not among the active products, but
// such a product cannot be moved (the box then says that no product is chosen).
//
// From the keyboard the form is filled from the top: it opens on its product box (on
// the quantity when the route has chosen the product), a product picked on the sheet
// hands the keyboard on to the quantity, and Enter in the entry's last field (the unit
// cost) saves.
class StockMoveScreen : public QWidget
{
    Q_OBJECT

public:
    // The largest quantity the steps reach: 2^30 thousandths.
    static constexpr qint64 maxStepMilli = core::maxQuantityMilli;

    ~StockMoveScreen() override;

    StockEntryView *view() const { return m_view; }
    const std::optional<QString> &chosenProductId() const { return m_productId; }
    const QDateTime &date() const { return m_date; }
    bool isBusy() const { return m_busy; }

    // The actions of the form, as its controls run them.
    void bumpQuantity(int step);
    void pickProduct();
    void pickDate();
    virtual void save() = 0;

protected:
    // +1 for an entry, −1 for an exit: how the typed quantity moves the stock.
    StockMoveScreen(app::AppContainer &container, app::Router &router, std::optional<QString> productId,
                    int direction, const StockEntryView::Texts &texts, bool withUnitCost,
                    const QList<QWidget *> &extraFields, QWidget *parent);

    // The chosen product when it is among the active products.
    std::optional<data::Product> activeChosenProduct() const;
    // Validates the form: the quantity (above 0) and a product that can be moved. Shows
    // the messages; none when something is refused.
    std::optional<qint64> validatedQuantity();
    QString signedInUserId() const;
    void setBusy(bool busy);
    // The trimmed supplier, none when blank.
    std::optional<QString> typedSupplier() const;
    // Once `recorded` ends: on success `message` at the bottom of the window and the
    // screen leaves; on failure busy is cleared and the French message shown.
    void finishWhenRecorded(const QFuture<void> &recorded, const QString &message);
    void rebuild();
    void showEvent(QShowEvent *event) override;

    app::AppContainer &m_container;
    app::Router &m_router;

private:
    // The keyboard to the product box, or to the quantity once a product is chosen.
    void landKeyboard();
    // A product picked on the sheet: the keyboard goes on from the box to the quantity.
    void focusQuantityAfterPick();

    int m_direction;
    std::shared_ptr<core::LiveSource<QList<data::Product>>> m_products;
    std::shared_ptr<core::LiveSource<QList<data::Category>>> m_categories;
    StockEntryView *m_view = nullptr;
    std::optional<QString> m_productId;
    QDateTime m_date;
    bool m_busy = false;
};

} // namespace korvi::stock
