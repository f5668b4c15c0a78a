#pragma once

#include <QFuture>
#include <QWidget>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::cashier {

// The preset choices of the small-quantity sheet: doses in thousandths of a unit and
// amounts in Ariary.
inline constexpr std::array<qint64, 5> smallQuantityDoses{250, 500, 750, 1000, 2000};
inline constexpr std::array<qint64, 4> smallQuantityAmounts{500, 1000, 2000, 5000};

// The content of the small-quantity sheet, to sell a fraction of a unit by dose or
// by the money the customer wants to spend: the product and its unit price, a chip
// per dose ("dose-250" …), a chip per amount that buys at least a thousandth
// ("amount-500" …), and the free entry behind "Autre quantité", by quantity or by
// amount. chosen() gives the quantity in thousandths, always above 0.
class SmallQuantitySheet : public QWidget
{
    Q_OBJECT

public:
    SmallQuantitySheet(const QString &productName, qint64 unitPrice, QWidget *parent = nullptr);

    // The quantity the free entry's text gives, if any.
    std::optional<qint64> typedQuantity() const;
    // Why the free entry's text is refused (shown under the field); empty when it reads,
    // is blank or is a zero.
    QString typedRefusal() const;

signals:
    void chosen(qint64 qtyMilli);

private:
    QWidget *buildChips();
    QWidget *buildFreeEntry();
    void openFreeEntry();
    void setAmountMode(bool amountMode);
    void refreshTyped();

    qint64 m_unitPrice;
    bool m_amountMode = false;
    QPushButton *m_openFreeEntry = nullptr;
    QWidget *m_freeEntry = nullptr;
    QPushButton *m_byQuantity = nullptr;
    QPushButton *m_byAmount = nullptr;
    QLineEdit *m_field = nullptr;
    QLabel *m_suffix = nullptr;
    QLabel *m_result = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_add = nullptr;
};

// Opens the small-quantity sheet for a product over the window of `screen`; yields the
// chosen quantity in thousandths, or none when the sheet is dismissed.
QFuture<std::optional<qint64>> showSmallQuantitySheet(QWidget *screen, const QString &productName, qint64 unitPrice);

} // namespace korvi::cashier
