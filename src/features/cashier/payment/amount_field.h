#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;

namespace korvi::cashier {

// A field for a whole amount of Ariary followed by "Ar". Nothing typed or pasted is
// filtered: the text is read whole as every amount box reads it (ui::readAmount), and
// one that is not a whole amount within the bound shows its message under the field.
// The box is edged in violet while the field has the keyboard.
class AmountField : public QWidget
{
    Q_OBJECT

public:
    explicit AmountField(const QString &hint, Qt::Alignment alignment = Qt::AlignLeft, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    // What the text reads as; none when it is blank or refused.
    std::optional<qint64> amount() const;
    // Why the text is refused (ui::amountFieldError); empty when it is blank or read.
    QString error() const;
    // Writes the amount as plain digits with the caret at the end and tells it.
    void setAmount(qint64 amount);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // After each change made by the user or by setAmount.
    void amountChanged(std::optional<qint64> amount);

private:
    void changed();

    QLineEdit *m_edit;
    QWidget *m_box = nullptr;
    QLabel *m_suffix;
    QLabel *m_error;
};

} // namespace korvi::cashier
