#pragma once

#include "features/history/sale_detail_values.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace korvi::ui {
class AppTopBar;
}

namespace korvi::history {

// One recorded sale as drawn: the top bar (back arrow, "Vente #", date, time and
// cashier, the "Annulée" or "Service" badge), the cancellation's reason, the items,
// the totals with discounts, fees and what is still owed on a credit sale, the two
// document buttons and, when offered, the red "Annuler la vente". It holds no state:
// HistorySaleDetailScreen gives it the values and the callbacks.
class SaleDetailView : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> back;
        std::function<void()> receipt;
        std::function<void()> invoice;
        // Empty when cancelling is not offered: no cancel button then.
        std::function<void()> cancel;
    };

    SaleDetailView(const SaleDetailValues &values, Actions actions, QWidget *parent = nullptr);

    // While a document is being made, its buttons wait.
    void setDocumentsBusy(bool busy);

    ui::AppTopBar *topBar() const { return m_top; }
    QLabel *badge() const { return m_badge; }
    QLabel *reasonLabel() const { return m_reason; }
    QPushButton *invoiceButton() const { return m_invoice; }
    QPushButton *receiptButton() const { return m_receipt; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The value shown beside a totals label ("Reste dû", "TOTAL" ...), empty when the
    // row is not shown.
    QString totalsValue(const QString &label) const;
    // The texts of the items card, in order, for a line: name, quantity × price, the
    // discount line when there is one, and the amount.
    QStringList lineTexts(int line) const;

private:
    QWidget *buildItems(const SaleDetailValues &values);
    QWidget *buildTotals(const SaleDetailValues &values);
    QWidget *buildButtons(bool cancellable);
    void addTotalsRow(QVBoxLayout *column, const QString &label, const QString &value, const QColor &color,
                      bool large = false);

    Actions m_actions;
    ui::AppTopBar *m_top = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_reason = nullptr;
    QPushButton *m_invoice = nullptr;
    QPushButton *m_receipt = nullptr;
    QPushButton *m_cancel = nullptr;
    QList<std::pair<QString, QLabel *>> m_totals;
    QList<QStringList> m_lineTexts;
};

} // namespace korvi::history
