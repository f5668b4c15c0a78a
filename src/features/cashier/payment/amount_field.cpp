#include "features/cashier/payment/amount_field.h"

#include "core/numeric/value_bounds.h"
#include "features/cashier/cashier_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

std::optional<qint64> amountFromDigits(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    bool ok = false;
    const qint64 amount = digits.toLongLong(&ok);
    // Past the largest amount, change and split sums would no longer add up.
    if (!ok || amount > core::maxAmount)
        return std::nullopt;
    return amount;
}

AmountField::AmountField(const QString &hint, Qt::Alignment alignment, QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit)
    , m_suffix(
          ui::styledLabel(l10n::AppLocalizations::of().amountSuffix(), ui::AppText::po(700, 15, ui::colors::mutedGrey)))
{
    setObjectName(u"AmountField"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(ui::colors::css(u"#AmountField { background: $white; border: 1px solid $line; border-radius: 12px; }"
                                  " QLineEdit { border: none; background: transparent; }"_s));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(8);
    m_edit->setPlaceholderText(hint);
    m_edit->setAlignment(alignment | Qt::AlignVCenter);
    m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
    m_edit->setMinimumHeight(46);
    ui::AppText::po(700, 16).applyTo(m_edit);
    row->addWidget(m_edit, 1);
    row->addWidget(m_suffix);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textEdited, this, &AmountField::clean);
}

std::optional<qint64> AmountField::amount() const
{
    return amountFromDigits(m_edit->text());
}

void AmountField::setAmount(qint64 amount)
{
    m_edit->setText(QString::number(amount));
    m_edit->setCursorPosition(int(m_edit->text().size()));
    emit amountChanged(this->amount());
}

void AmountField::clean()
{
    const QString text = m_edit->text();
    QString digits;
    int caret = m_edit->cursorPosition();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] >= u'0' && text[i] <= u'9')
            digits.append(text[i]);
        else if (i < m_edit->cursorPosition())
            --caret;
    }
    if (digits != text) {
        m_edit->setText(digits);
        m_edit->setCursorPosition(caret);
    }
    emit amountChanged(amount());
}

} // namespace korvi::cashier
