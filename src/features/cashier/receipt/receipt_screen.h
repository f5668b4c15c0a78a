#pragma once

#include "runtime/container/async_entry.h"
#include "core/live/live_source.h"
#include "data/local/tables/settings_table.h"
#include "data/repositories/sales/sale_with_items.h"

#include <QDateTime>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedLayout;

namespace korvi::app {
class AppContainer;
}

namespace korvi::cashier {

struct ReceiptViewValues;

// The receipt of a sale as a paper ticket, pushed over the success screen: sharing,
// printing, and the customer name that turns it into an invoice. The seller named is
// the one the success screen gives. Emits closed() from its back arrow.
class ReceiptScreen : public QWidget
{
    Q_OBJECT

public:
    ReceiptScreen(app::AppContainer &container, QString saleId, QString sellerName, QWidget *parent = nullptr);
    ~ReceiptScreen() override;

    const QString &saleId() const { return m_saleId; }

    // "05/03/2026 09:07".
    static QString dateTimeText(const QDateTime &soldAt);
    // The values of the ticket from the sale, the settings row (none when the shop has
    // none) and what has been paid on a credit sale.
    static ReceiptViewValues valuesFor(const data::SaleWithItems &sale, const std::optional<data::Setting> &settings,
                                       const QString &sellerName, qint64 paidTotal);

    // The invoice link: asks the customer's name and stores it on the sale.
    void editInvoice();

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showSale();
    void showState(QWidget *state);

    app::AppContainer &m_container;
    QString m_saleId;
    QString m_sellerName;
    std::shared_ptr<app::AsyncEntry<std::optional<data::SaleWithItems>>> m_sale;
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> m_settings;
    std::shared_ptr<app::AsyncEntry<qint64>> m_paid;
    QStackedLayout *m_body;
};

} // namespace korvi::cashier
