#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/users_table.h"
#include "data/repositories/sales/sale_with_items.h"
#include "features/history/sale_detail_values.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace korvi::app {
class AppContainer;
class Router;
template<class T>
class AsyncEntry;
} // namespace korvi::app

namespace korvi::ui {
struct ActionHooks;
}

namespace korvi::history {

class SaleDetailView;

// "/history/sale/:id": one recorded sale (SaleDetailView) with its A4 invoice and its
// receipt to share, and, for an administrator, its cancellation. While the sale is
// read it shows a spinner; a read that fails shows "Erreur: " and the French reason;
// an id that names no sale says that the sale cannot be found.
//
// Cancelling: the money already received is read (the payments of a credit sale, the
// total of any other), the administrator confirms with a reason, and the repository
// cancels the sale in one transaction. The busy flag, set by the first press, keeps a
// second cancellation from starting; a refusal shows its own French reason.
class HistorySaleDetailScreen : public QWidget
{
    Q_OBJECT

public:
    HistorySaleDetailScreen(app::AppContainer &container, app::Router &router, QString saleId,
                            QWidget *parent = nullptr);
    ~HistorySaleDetailScreen() override;

    const QString &saleId() const { return m_saleId; }
    bool isBusy() const { return m_busy; }

    void shareInvoice();
    void shareReceipt();
    // Starts the cancellation; nothing while one runs, for a cashier, or for a sale
    // already cancelled.
    void cancelSale();

    // The sale as drawn, once read; null otherwise.
    SaleDetailView *view() const { return m_view; }
    // The centred text of the other states (error, sale not found); null otherwise.
    QLabel *messageLabel() const { return m_message; }

private:
    std::optional<data::SaleWithItems> loadedSale() const;
    bool canCancel() const;
    void rebuild();
    void showPage(QWidget *page);
    QWidget *messagePage(const QString &text, const QString &name);
    void askReason(qint64 received);
    void performCancel(const QString &reason);
    void setBusy(bool busy);
    // While a document is made, its buttons wait.
    ui::ActionHooks documentHooks();
    void leave();

    app::AppContainer &m_container;
    app::Router &m_router;
    QString m_saleId;
    bool m_busy = false;
    std::shared_ptr<app::AsyncEntry<std::optional<data::SaleWithItems>>> m_sale;
    std::shared_ptr<app::AsyncEntry<QList<data::SalePayment>>> m_payments;
    std::shared_ptr<core::LiveSource<QList<data::User>>> m_users;

    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_page;
    SaleDetailView *m_view = nullptr;
    // The view last built, and from what: a rebuild with the same keeps it.
    QPointer<SaleDetailView> m_shownView;
    SaleDetailValues m_shownValues;
    bool m_shownCancellable = false;
    QLabel *m_message = nullptr;
};

} // namespace korvi::history
