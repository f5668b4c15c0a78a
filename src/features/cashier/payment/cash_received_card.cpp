/*
 * Builds the cash-received card of the payment screen and keeps its change line in step with the
 * amount entered. The constructor lays out a caption, an AmountField, a row of tender chips and a
 * change row inside an AppCard. Each chip writes its amount into the field through setAmount,
 * which emits amountChanged just as typing does. One handler on that signal refreshes the change
 * line through showChange and passes the amount on to the callback; the constructor also calls
 * showChange once for the starting amount.
 */
#include "features/cashier/payment/cash_received_card.h"

#include "core/format/ariary.h"
#include "core/payment/cash_change.h"
#include "features/cashier/payment/amount_field.h"
#include "features/cashier/payment/arrow_keys.h"
#include "features/cashier/cashier_widgets.h"
#include "features/cashier/payment/checkout_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

// Chips reuse kindButton with an empty second argument and keep the unselected chip style.
QPushButton *tenderChip(const QString &text, const QString &name)
{
    QPushButton *chip = internal::kindButton(text, "");
    chip->setObjectName(name);
    chip->setStyleSheet(internal::chipStyle(false));
    return chip;
}

} // namespace

CashReceivedCard::CashReceivedCard(qint64 due, std::optional<qint64> received,
                                   std::function<void(std::optional<qint64>)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_due(due)
    , m_onChanged(std::move(onChanged))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"CashReceivedCard"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(internal::capsCaption(texts.cashReceivedCaption()));
    m_field = new AmountField(texts.cashReceivedHint());
    m_field->lineEdit()->setObjectName(u"cash-received-field"_s);
    // setText emits no textEdited, so neither the callback nor the change line reacts here; the
    // showChange call at the end of the constructor shows the starting amount.
    if (received)
        m_field->lineEdit()->setText(QString::number(*received));
    column->addWidget(m_field);
    column->addWidget(buildChips());

    m_divider = new QFrame;
    m_divider->setFrameShape(QFrame::HLine);
    m_divider->setStyleSheet(ui::colors::css(u"color: $line;"_s));
    column->addWidget(m_divider);
    auto *changeRow = new QHBoxLayout;
    m_changeLabel = ui::styledLabel(QString(), ui::AppText::po(600, 14));
    m_changeLabel->setObjectName(u"cash-change-label"_s);
    m_changeAmount = ui::styledLabel(QString(), ui::AppText::po(800, 18));
    m_changeAmount->setObjectName(u"cash-change-amount"_s);
    changeRow->addWidget(m_changeLabel);
    changeRow->addStretch(1);
    changeRow->addWidget(m_changeAmount);
    column->addLayout(changeRow);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ui::AppCard(body));

    connect(m_field, &AmountField::amountChanged, this, [this](std::optional<qint64> amount) {
        showChange(amount);
        if (m_onChanged)
            m_onChanged(amount);
    });
    showChange(received);
}

QWidget *CashReceivedCard::buildChips()
{
    auto *chips = new QWidget;
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QPushButton *exact = tenderChip(l10n::AppLocalizations::of().cashExactAmount(), u"cash-chip-exact"_s);
    // Writes exactly the amount due, which makes the change zero.
    connect(exact, &QPushButton::clicked, this, [this] { m_field->setAmount(m_due); });
    row->addWidget(exact);
    m_chips.append(exact);
    // suggestedTenders picks the banknote amounts. Each chip's object name carries its amount, for
    // example cash-chip-5000.
    for (qint64 tender : core::suggestedTenders(m_due)) {
        QPushButton *chip = tenderChip(core::Ariary::format(tender), u"cash-chip-"_s + QString::number(tender));
        connect(chip, &QPushButton::clicked, this, [this, tender] { m_field->setAmount(tender); });
        row->addWidget(chip);
        m_chips.append(chip);
    }
    row->addStretch(1);
    // One stop of Tab for the row, the arrows between its chips: the keyboard reaches
    // the methods below in two presses of Tab, whatever the amounts offered.
    internal::moveWithArrows(m_chips, Qt::Horizontal, true);
    return chips;
}

QList<QWidget *> CashReceivedCard::tabStops() const
{
    // The field comes first. Every chip is listed, although moveWithArrows leaves only one of them
    // as a Tab stop at a time.
    QList<QWidget *> stops{m_field->lineEdit()};
    for (QAbstractButton *chip : m_chips)
        stops.append(chip);
    return stops;
}

void CashReceivedCard::showChange(std::optional<qint64> received)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // A blank or refused amount hides the divider and the whole change row rather than showing
    // zero.
    const bool shown = received.has_value();
    m_divider->setVisible(shown);
    m_changeLabel->setVisible(shown);
    m_changeAmount->setVisible(shown);
    if (!shown)
        return;
    const core::CashChange change(m_due, received);
    // Equal amounts count as change, not as missing. With 12000 due, receiving 12000 shows the
    // change-due label with change(), while receiving 10000 shows the missing label with
    // missing().
    const bool missing = *received < m_due;
    m_changeLabel->setText(missing ? texts.cashMissing() : texts.cashChangeDue());
    m_changeAmount->setText(core::Ariary::format(missing ? change.missing() : change.change()));
    // The amount is orange when short and green otherwise; the label turns orange only when short
    // and is ink otherwise.
    const QColor color = missing ? ui::colors::warningOrange : ui::colors::successText;
    ui::AppText::po(800, 18, color).applyTo(m_changeAmount);
    ui::AppText::po(600, 14, missing ? color : ui::colors::ink).applyTo(m_changeLabel);
}

} // namespace korvi::cashier
