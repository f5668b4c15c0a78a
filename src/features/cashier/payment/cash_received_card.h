#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QFrame;
class QLabel;

namespace korvi::cashier {

class AmountField;

// The card of the payment screen that notes the cash handed over: the field (its
// digits only), the chips "Compte juste" and the likely banknotes above the amount
// due, and under them what is missing ("Il manque") or the change to give back
// ("À rendre"). Each change is handed to `onChanged`; nothing is checked against the
// amount due.
class CashReceivedCard : public QWidget
{
    Q_OBJECT

public:
    CashReceivedCard(qint64 due, std::optional<qint64> received,
                     std::function<void(std::optional<qint64>)> onChanged, QWidget *parent = nullptr);

    AmountField *field() const { return m_field; }
    // Its controls in the order Tab visits them: the field, then the chips (one stop,
    // the arrows going from chip to chip).
    QList<QWidget *> tabStops() const;

private:
    QWidget *buildChips();
    void showChange(std::optional<qint64> received);

    qint64 m_due;
    std::function<void(std::optional<qint64>)> m_onChanged;
    AmountField *m_field;
    QList<QAbstractButton *> m_chips;
    QFrame *m_divider;
    QLabel *m_changeLabel;
    QLabel *m_changeAmount;
};

} // namespace korvi::cashier
