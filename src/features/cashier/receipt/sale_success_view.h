#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace korvi::cashier {

// What the success panel shows, already formatted where it is text.
struct SaleSuccessValues
{
    qint64 total = 0;
    QString methodLabel;
    QString reference;
    QString dateTime;
    QString sellerName;
    std::optional<qint64> cashReceived;
};

struct SaleSuccessActions
{
    std::function<void()> viewReceipt;
    std::function<void()> invoice;
    std::function<void()> newSale;
};

// The confirmation of a recorded sale: the check-mark badge, "Vente réussie !", the
// total ("sale-success-total"), the change to hand back when the cash received is
// more than the total ("sale-success-change"), the card of the sale's details
// ("sale-success-method", "-reference", "-datetime", "-seller") and the buttons
// "Facture A4" ("sale-success-invoice"), "Voir le reçu" ("sale-success-receipt") and
// "Nouvelle vente" ("sale-success-new-sale").
class SaleSuccessView : public QWidget
{
    Q_OBJECT

public:
    SaleSuccessView(const SaleSuccessValues &values, const SaleSuccessActions &actions, QWidget *parent = nullptr);
};

} // namespace korvi::cashier
