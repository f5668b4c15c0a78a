#pragma once

#include "runtime/container/async_entry.h"
#include "data/repositories/sales/sale_with_items.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::cashier {

class ReceiptScreen;

// Where every recorded sale ends ("/sale-success/:id"): the total, the change and the
// details of the sale on the brand-coloured panel, with the A4 invoice, the receipt
// (a page pushed over this one) and "Nouvelle vente", which empties the cart of the
// sale's kind and opens its till again. The seller is the user signed in now.
class SaleSuccessScreen : public QWidget
{
    Q_OBJECT

public:
    SaleSuccessScreen(app::AppContainer &container, app::Router &router, QString saleId, QWidget *parent = nullptr);
    ~SaleSuccessScreen() override;

    const QString &saleId() const { return m_saleId; }
    // The receipt page while it is open.
    ReceiptScreen *receipt() const;

    // "05/03/2026 · 09:07".
    static QString dateTimeText(const QDateTime &soldAt);

    void openReceipt();
    void shareInvoice();
    void startNewSale();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void focusPanel();
    bool saleShown() const;
    void startNewSaleWith(const QString &typed);
    void showSale();
    QString sellerName() const;

    app::AppContainer &m_container;
    app::Router &m_router;
    QString m_saleId;
    std::shared_ptr<app::AsyncEntry<std::optional<data::SaleWithItems>>> m_sale;
    QStackedLayout *m_pages;
    QWidget *m_panel = nullptr;
    // Keys typed while the sale is still being read, played once it shows.
    QString m_typedAhead;
    QPointer<ReceiptScreen> m_receipt;
};

} // namespace korvi::cashier
