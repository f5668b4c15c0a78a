#include "features/cashier/payment/amount_field.h"

#include "features/cashier/cashier_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/number_field_check.h"
#include "ui/plain_widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

AmountField::AmountField(const QString &hint, Qt::Alignment alignment, QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit)
    , m_suffix(
          ui::styledLabel(l10n::AppLocalizations::of().amountSuffix(), ui::AppText::po(700, 15, ui::colors::mutedGrey)))
    , m_error(ui::fieldErrorLabel(u"amount-field-error"_s))
{
    auto *box = new QWidget;
    box->setObjectName(u"AmountFieldBox"_s);
    box->setAttribute(Qt::WA_StyledBackground);
    // Violet while its field has the keyboard, as every other field of the program: the
    // caret alone is no mark a cashier sees from a step away.
    box->setStyleSheet(ui::colors::css(
        u"#AmountFieldBox { background: $white; border: 1px solid $line; border-radius: 12px; }"
        " #AmountFieldBox[focused=\"true\"] { border: 1.5px solid $brandViolet; }"
        " QLineEdit { border: none; background: transparent; }"_s));
    m_box = box;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(8);
    m_edit->setPlaceholderText(hint);
    m_edit->setAlignment(alignment | Qt::AlignVCenter);
    // A number keyboard where the platform has one; nothing is filtered.
    m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
    m_edit->setMinimumHeight(46);
    ui::AppText::po(700, 16).applyTo(m_edit);
    row->addWidget(m_edit, 1);
    row->addWidget(m_suffix);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(box);
    column->addWidget(m_error);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textEdited, this, &AmountField::changed);
    m_edit->installEventFilter(this);
}

bool AmountField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_box->setProperty("focused", event->type() == QEvent::FocusIn);
        // A dynamic property only takes effect in the style sheet once the box is polished again.
        m_box->style()->unpolish(m_box);
        m_box->style()->polish(m_box);
        m_box->update();
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<qint64> AmountField::amount() const
{
    return ui::readAmount(m_edit->text());
}

QString AmountField::error() const
{
    return ui::optionalAmountFieldError(m_edit->text());
}

void AmountField::setAmount(qint64 amount)
{
    m_edit->setText(QString::number(amount));
    m_edit->setCursorPosition(int(m_edit->text().size()));
    changed();
}

void AmountField::changed()
{
    ui::showFieldError(m_error, error());
    emit amountChanged(amount());
}

} // namespace korvi::cashier
