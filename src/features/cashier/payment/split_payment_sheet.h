#pragma once

#include "core/payment/payment_part.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QSet>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace korvi::common {
class CartController;
}

namespace korvi::cashier {

class AmountField;

// The content of the sheet that spreads a total over cash, card and the three
// mobile-money operators (one field each, "split-<key>"). "Valider" is active only
// while the amounts add up exactly to the total, above 0; it emits the parts of
// the methods with an amount, in that order. A field whose text is no amount counts
// as 0 and keeps "Valider" off.
class SplitPaymentSheet : public QWidget
{
    Q_OBJECT

public:
    explicit SplitPaymentSheet(qint64 total, QWidget *parent = nullptr);

    // The sale's total once an article joined it while the sheet shows.
    void setTotal(qint64 total);

    // The methods offered, in order.
    static QList<QString> methods();

    qint64 entered() const;
    qint64 remaining() const { return m_total - entered(); }
    bool isBalanced() const { return entered() == m_total && entered() > 0 && m_refused.isEmpty(); }
    QList<core::PaymentPart> parts() const;

signals:
    void validated(const QList<core::PaymentPart> &parts);

private:
    void refresh();

    qint64 m_total;
    QLabel *m_totalText;
    QMap<QString, qint64> m_amounts;
    // The methods whose field holds a text that is no amount.
    QSet<QString> m_refused;
    QLabel *m_status;
    QPushButton *m_validate;
};

// Opens the split sheet over the window of `screen`; yields the parts, or none when
// the sheet is dismissed. With `sale`, its total follows that sale's (an article
// scanned meanwhile).
QFuture<std::optional<QList<core::PaymentPart>>> showSplitPaymentSheet(QWidget *screen, qint64 total,
                                                                       const common::CartController *sale = nullptr);

} // namespace korvi::cashier
