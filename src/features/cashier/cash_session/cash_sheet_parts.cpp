/*
 * The shared widgets of the cash session sheets and the closing screen: reading a whole Ariary
 * amount and showing live why a text is refused, signed amount labels, the grabber bar, titles,
 * labelled fields, wide buttons, a two-way segment button and label–value rows. Each piece gets
 * its look from a style sheet filled through ui::colors::css and a font from ui::AppText.
 * amountField chains textField, an error label and followAmountRefusal, so the refusal text
 * follows every edit. SegButton and KvRow keep their inner state and restyle or rewrite only what
 * setSelected and setValue touch.
 */
#include "features/cashier/cash_session/cash_sheet_parts.h"

#include "core/format/ariary.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/number_field_check.h"
#include "ui/plain_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace korvi::cashier::internal {

using namespace Qt::StringLiterals;

namespace {

// Minimum heights for fields (52) and wide buttons (56); SegButton uses its own 48.
constexpr int kFieldHeight = 52;
constexpr int kButtonHeight = 56;

// Fixed 4 high. It paints a 40-wide pill centred across its width: on a 360-wide widget it starts
// at x = 160. A corner radius of 2, half the height, makes both ends fully round.
class Grabber : public QWidget
{
public:
    Grabber() { setFixedHeight(4); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // darker(112) divides the line colour's brightness by 1.12, so the bar stands out a little
        // from plain lines.
        painter.setBrush(ui::colors::line.darker(112));
        painter.drawRoundedRect(QRectF((width() - 40) / 2.0, 0, 40, 4), 2, 2);
    }
};

// Shared by greenButton and outlineButton, which differ only in `sheet`. The object name lets
// screens and tests find the button.
QPushButton *wideButton(const QString &text, const QString &name, const QString &sheet)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    // Inside a sheet, Enter must not press whichever button comes first.
    button->setAutoDefault(false);
    button->setMinimumHeight(kButtonHeight);
    button->setStyleSheet(sheet);
    ui::AppText::po(700, 15).applyTo(button);
    return button;
}

} // namespace

// Blank or whitespace-only text reads as 0, so an untouched field is no refusal. Any other text is
// decided by ui::readAmount.
std::optional<qint64> parseWholeAriary(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    return ui::readAmount(text);
}

// The message comes from ui::optionalAmountFieldError; this is what followAmountRefusal shows
// under a field.
QString wholeAriaryRefusal(const QString &text)
{
    return ui::optionalAmountFieldError(text);
}

// Runs on every textChanged, including a programmatic setText made after this call, such as the
// opening sheet's initial "0". With `error` as the context, the connection ends when the label is
// destroyed.
void followAmountRefusal(QLineEdit *edit, QLabel *error)
{
    QObject::connect(edit, &QLineEdit::textChanged, error,
                     [error](const QString &text) { ui::showFieldError(error, wholeAriaryRefusal(text)); });
}

// The minus sign U+2212 and a space before the core::Ariary::format text, e.g. 500 gives "− "
// followed by the formatted 500.
QString takenAmount(qint64 amount)
{
    return u"\u2212 "_s + core::Ariary::format(amount);
}

QString addedAmount(qint64 amount)
{
    return u"+ "_s + core::Ariary::format(amount);
}

// Margins of 20 at the sides, 14 above and 6 below the bar.
QWidget *topBarRow(QWidget *bar)
{
    auto *row = new QWidget;
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(20, 14, 20, 6);
    column->addWidget(bar);
    return row;
}

// Unparented; the layout it is added to takes it.
QWidget *sheetGrabber()
{
    return new Grabber;
}

QLabel *sheetTitle(const QString &text)
{
    auto *label = new QLabel(text);
    ui::AppText::po(800, 20).applyTo(label);
    return label;
}

// Caption over edit with no outer margins and 6 between them. Numeric fields use weight 700 at
// size 18, text fields 500 at 15. `error` stays null here.
LabelledField textField(const QString &label, bool numeric, const QString &name)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *caption = new QLabel(label);
    ui::AppText::po(700, 13).applyTo(caption);
    column->addWidget(caption);
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMinimumHeight(kFieldHeight);
    edit->setStyleSheet(ui::colors::css(u"QLineEdit { background: $white; border: 1px solid $line; border-radius: 12px;"
                                        " padding: 0 14px; } QLineEdit:focus { border: 1.5px solid $brandViolet; }"_s));
    ui::AppText::po(numeric ? 700 : 500, numeric ? 18 : 15).applyTo(edit);
    // A number keyboard where the platform has one; nothing is filtered, so a text that
    // is not a whole amount is refused whole rather than read as other digits.
    if (numeric)
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addWidget(edit);
    return {box, edit};
}

// The error label is named after the field, e.g. "cash-float-field-error", and goes into the box's
// column under the edit.
LabelledField amountField(const QString &label, const QString &name)
{
    LabelledField field = textField(label, true, name);
    field.error = ui::fieldErrorLabel(name + u"-error"_s);
    field.widget->layout()->addWidget(field.error);
    followAmountRefusal(field.edit, field.error);
    return field;
}

QPushButton *greenButton(const QString &text, const QString &name)
{
    return wideButton(
        text, name,
        ui::colors::css(u"QPushButton { background: $brandViolet; color: $white; border: none; border-radius: 14px; }"
                        " QPushButton:hover { background: $brandVioletHover; }"_s));
}

QPushButton *outlineButton(const QString &text, const QString &name)
{
    return wideButton(
        text, name,
        ui::colors::css(u"QPushButton { background: $white; color: $brandViolet; border: 1px solid $violetOutline;"
                        " border-radius: 14px; } QPushButton:hover { background: $hoverViolet; }"_s));
}

// The setSelected(false) call applies the unselected style and font, so a new button looks
// unselected without the caller doing it.
SegButton::SegButton(const QString &text, const QString &name, QWidget *parent)
    : QPushButton(text, parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    setMinimumHeight(48);
    setSelected(false);
}

// Each call replaces the whole style sheet and font; m_selected is only what isSelected reports.
void SegButton::setSelected(bool selected)
{
    m_selected = selected;
    setStyleSheet(selected
                      ? ui::colors::css(
                          u"QPushButton { background: $lightViolet; color: $deepViolet; border: 2px solid $brandViolet;"
                          " border-radius: 12px; }"_s)
                      : ui::colors::css(u"QPushButton { background: $white; color: $bodyGrey; border: 1px solid $line;"
                                        " border-radius: 12px; }"_s));
    ui::AppText::po(selected ? 800 : 600, 14).applyTo(this);
}

// `flags` is a bitmask. Bold|Big gives a 700/14 ink label and an 800/20 brand-coloured value.
// Muted alone gives a 12.5 grey label and a 600/13 value. Bold's value colour wins over Muted's.
KvRow::KvRow(const QString &label, const QString &value, int flags, const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(label))
    , m_value(new QLabel(value))
{
    setObjectName(name);
    const bool bold = flags & Bold;
    const bool muted = flags & Muted;
    const bool big = flags & Big;
    ui::AppText::po(bold ? 700 : 500, muted ? 12.5 : 14, muted ? ui::colors::mutedGrey : ui::colors::ink)
        .applyTo(m_label);
    ui::AppText::po(bold ? 800 : 600, big ? 20 : (muted ? 13 : 14),
                    bold ? ui::colors::brandViolet : (muted ? ui::colors::bodyGrey : ui::colors::ink))
        .applyTo(m_value);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, muted ? 1 : 4, 0, muted ? 1 : 4);
    // The label's stretch of 1 pushes the value to the right edge.
    row->addWidget(m_label, 1);
    row->addWidget(m_value);
}

QString KvRow::label() const
{
    return m_label->text();
}

QString KvRow::value() const
{
    return m_value->text();
}

// Only the value changes; the label is fixed at construction.
void KvRow::setValue(const QString &value)
{
    m_value->setText(value);
}

} // namespace korvi::cashier::internal
