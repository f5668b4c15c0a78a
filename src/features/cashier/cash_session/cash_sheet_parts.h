#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

// The building blocks of the cash session sheets and of the closing screen.
namespace korvi::cashier::internal {

// An amount typed in whole Ariary, read as every amount box reads it
// (ui::readAmount), 0 when the text is blank; none for a text that is not a whole
// number of Ariary within the largest amount, which the screens refuse.
std::optional<qint64> parseWholeAriary(const QString &text);
// Why parseWholeAriary refuses `text` (ui::amountFieldError); empty when it reads.
QString wholeAriaryRefusal(const QString &text);
// Shows under `edit`, in `error`, why its text is refused while it is typed, and hides
// it once the text reads.
void followAmountRefusal(QLineEdit *edit, QLabel *error);

// An amount taken off a total or out of the drawer, "− 500 Ar" (minus sign U+2212),
// and one added, "+ 500 Ar".
QString takenAmount(qint64 amount);
QString addedAmount(qint64 amount);

// A screen's top bar inside the margins it keeps from the window's edges.
QWidget *topBarRow(QWidget *bar);

// The short grey bar centred at the top of a sheet.
QWidget *sheetGrabber();
QLabel *sheetTitle(const QString &text);

// A bold label above a bordered one-line field, 52 high; a numeric field takes digits
// only. The field is named `name`.
struct LabelledField
{
    QWidget *widget = nullptr;
    QLineEdit *edit = nullptr;
    QLabel *error = nullptr;
};
LabelledField textField(const QString &label, bool numeric, const QString &name);
// A numeric text field with, under it, why its text is no amount ("<name>-error",
// followAmountRefusal).
LabelledField amountField(const QString &label, const QString &name);

// Full-width buttons 56 high: filled in the brand colour, or white with a light brand
// border and brand-coloured text.
QPushButton *greenButton(const QString &text, const QString &name);
QPushButton *outlineButton(const QString &text, const QString &name);

// One half of a two-way choice; the selected one has a thicker brand border, a tinted
// ground and darker, heavier text.
class SegButton : public QPushButton
{
    Q_OBJECT

public:
    SegButton(const QString &text, const QString &name, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

private:
    bool m_selected = false;
};

// A label–value row: a bold row has a heavier label and a heavier value in the accent
// colour, a muted row a smaller grey label, a big row a larger value. Named `name`.
class KvRow : public QWidget
{
    Q_OBJECT

public:
    enum Flag { Plain = 0, Bold = 1, Muted = 2, Big = 4 };

    KvRow(const QString &label, const QString &value, int flags, const QString &name, QWidget *parent = nullptr);

    QString label() const;
    QString value() const;
    void setValue(const QString &value);

private:
    QLabel *m_label;
    QLabel *m_value;
};

} // namespace korvi::cashier::internal
