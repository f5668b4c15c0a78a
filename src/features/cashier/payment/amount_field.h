#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;

namespace korvi::cashier {

// The whole Ariary of a typed text: its digits alone; none when there is no digit or
// when they make a number too large for 64 bits.
std::optional<qint64> amountFromDigits(const QString &text);

// A field for a whole amount of Ariary followed by "Ar": every character typed or
// pasted that is not a digit is dropped at once.
class AmountField : public QWidget
{
    Q_OBJECT

public:
    explicit AmountField(const QString &hint, Qt::Alignment alignment = Qt::AlignLeft, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    // What the text reads as (amountFromDigits).
    std::optional<qint64> amount() const;
    // Writes the amount as plain digits with the caret at the end and tells it.
    void setAmount(qint64 amount);

signals:
    // After each change made by the user or by setAmount.
    void amountChanged(std::optional<qint64> amount);

private:
    void clean();

    QLineEdit *m_edit;
    QLabel *m_suffix;
};

} // namespace korvi::cashier
