/*
 * Builds the read-only page of one sale from a SaleDetailValues: a top bar with an optional badge,
 * then a scrolling column with the cancellation reason, an items card and a totals card, then a
 * button box below the scroll area. The constructor calls buildItems, buildTotals and buildButtons
 * in that order. Each returns a widget and records what it shows in m_lineTexts, m_totals or the
 * button members; totalsValue, lineTexts and setDocumentsBusy read those later. Every button
 * forwards to its Actions callback. Back, invoice and receipt check for an empty callback, while
 * cancel is wired only when it was given.
 */
#include "features/history/sale_detail_view.h"

#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "core/numeric/wide_math.h"
#include "features/history/history_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/icon_tile_button.h"
#include "ui/slim_scroll_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvi::history {

namespace {

// The sign put before subtracted amounts: the line discounts and the sale's discount row.
const QString kMinus = QStringLiteral("− ");

QLabel *pillLabel(const QString &text, const QColor &color, const QColor &ground, const QString &name)
{
    // The colour goes to the text style and the ground to a stylesheet background with rounded
    // corners, which gives the pill shape.
    QLabel *label = ui::styledLabel(text, ui::AppText::po(700, 12, color), name);
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 12px; padding: 4px 12px; }")
                             .arg(ground.name()));
    return label;
}

// A line one pixel high in the line colour. It goes between item lines, before the credit block
// and before the total.
QWidget *rule()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(ui::colors::line.name()));
    return line;
}

QPushButton *documentButton(const QString &text, const char *icon, const QString &name)
{
    // A secondary button of height 48, the same height as the cancel button, with an 18-pixel icon
    // drawn in ink.
    QPushButton *button = internal::kindButton(text, ui::buttonKind::secondary, name, 48);
    button->setIcon(ui::AppIcon::pixmap(QByteArray(icon), 18, ui::colors::ink));
    button->setIconSize(QSize(18, 18));
    return button;
}

} // namespace

SaleDetailView::SaleDetailView(const SaleDetailValues &values, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("sale-detail-view"));
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_top = new ui::AppTopBar(values.title, values.subtitle);
    // With an empty Actions::back, the back arrow does nothing.
    m_top->setOnBack([this] {
        if (m_actions.back)
            m_actions.back();
    });
    m_top->backButton()->setObjectName(QStringLiteral("sale-detail-back"));
    // A cancelled service sale reads "Annulée": what matters now is that it no longer counts.
    if (values.cancelled)
        m_badge = pillLabel(texts.historyCancelledBadge(), ui::colors::dangerRed, ui::colors::dangerGround,
                            QStringLiteral("sale-detail-badge"));
    else if (values.service)
        m_badge = pillLabel(texts.historyServiceBadge(), ui::colors::selectedViolet, ui::colors::paleViolet,
                            QStringLiteral("sale-detail-badge"));
    // When the sale is neither cancelled nor a service sale, m_badge stays null and the top bar
    // gets no trailing widget.
    if (m_badge)
        m_top->setTrailing(m_badge);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // The 6-pixel right margin leaves room for the slim scroll bar; the button box uses the same
    // margin so its edges line up with the cards.
    column->setContentsMargins(0, 0, 6, 0);
    column->setSpacing(14);
    // The reason shows only for a cancelled sale with a non-empty reason; otherwise m_reason stays
    // null.
    if (values.cancelled && values.cancellationReason && !values.cancellationReason->isEmpty()) {
        m_reason = ui::styledLabel(texts.saleDetailCancelReason() + QStringLiteral(" : ") + *values.cancellationReason,
                                   ui::AppText::po(600, 13.5, ui::colors::dangerRed), QStringLiteral("sale-detail-reason"));
        m_reason->setWordWrap(true);
        column->addWidget(m_reason);
    }
    column->addWidget(buildItems(values));
    column->addWidget(buildTotals(values));
    // The stretch keeps the cards at the top when they are shorter than the viewport.
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sale-detail-scroll"));
    // A resizable widget follows the viewport's width, and with the horizontal bar off, long
    // product names wrap instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // Neither the viewport nor the content fills its background, so the page behind shows through
    // the scroll area.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    ui::useSlimScrollBar(scroll);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(20, 16, 20, 16);
    page->setSpacing(14);
    page->addWidget(m_top);
    page->addWidget(scroll, 1);
    // The cancel button exists only when Actions::cancel holds a callable; bool() tests the
    // std::function.
    page->addWidget(buildButtons(bool(m_actions.cancel)));
}

QWidget *SaleDetailView::buildItems(const SaleDetailValues &values)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(ui::styledLabel(texts.saleDetailItems().toUpper(),
                                      ui::AppText::po(700, 11.5, ui::colors::mutedGrey, std::nullopt, 0.8),
                                      QStringLiteral("sale-detail-items-heading")));
    for (int i = 0; i < values.lines.size(); ++i) {
        const SaleDetailLine &line = values.lines.at(i);
        // Rules go only between lines, never before the first one.
        if (i > 0)
            column->addWidget(rule());
        // shown gathers the line's texts in display order, and each label is made from
        // shown.last() right after an append, so lineTexts always matches what is drawn.
        QStringList shown{line.name, core::formatQtyTimesPrice(line.qtyMilli, line.unitPrice)};
        auto *left = new QVBoxLayout;
        left->setSpacing(2);
        QLabel *name = ui::styledLabel(line.name, ui::AppText::po(600, 14));
        name->setWordWrap(true);
        left->addWidget(name);
        left->addWidget(ui::styledLabel(shown.last(), ui::AppText::po(500, 12.5, ui::colors::mutedGrey)));
        if (line.lineDiscount > 0) {
            shown.append(texts.saleDetailDiscount() + QStringLiteral(": ") + kMinus
                         + core::Ariary::format(line.lineDiscount));
            left->addWidget(ui::styledLabel(shown.last(), ui::AppText::po(600, 12.5, ui::colors::dangerRed)));
        }
        // The amount is the line total minus its own discount, with saturating subtraction: 12 000
        // with a 2 000 discount shows 10 000.
        shown.append(core::Ariary::format(core::internal::saturatedSub(line.lineTotal, line.lineDiscount)));
        auto *row = new QHBoxLayout;
        row->addLayout(left, 1);
        QLabel *amount = ui::styledLabel(shown.last(), ui::AppText::po(700, 14));
        row->addWidget(amount, 0, Qt::AlignTop);
        column->addLayout(row);
        m_lineTexts.append(shown);
    }
    auto *card = new ui::AppCard(body, 18);
    card->setObjectName(QStringLiteral("sale-detail-items"));
    return card;
}

void SaleDetailView::addTotalsRow(QVBoxLayout *column, const QString &label, const QString &value, const QColor &color,
                                  bool large)
{
    auto *row = new QHBoxLayout;
    row->addWidget(ui::styledLabel(label, large ? ui::AppText::po(800, 16) : ui::AppText::po(500, 13.5, ui::colors::bodyGrey)));
    row->addStretch(1);
    QLabel *shown = ui::styledLabel(value, large ? ui::AppText::po(800, 24) : ui::AppText::po(700, 13.5, color));
    row->addWidget(shown);
    column->addLayout(row);
    // The label text is kept beside the value's QLabel so totalsValue can find a row by its label.
    m_totals.append({label, shown});
}

QWidget *SaleDetailView::buildTotals(const SaleDetailValues &values)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    using core::Ariary;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    addTotalsRow(column, texts.saleDetailSubtotal(), Ariary::format(values.subtotal), ui::colors::ink);
    // A discount row appears only when the discount is positive, shown as the minus sign followed
    // by the amount.
    if (values.discount > 0)
        addTotalsRow(column, texts.saleDetailDiscount(), kMinus + Ariary::format(values.discount), ui::colors::dangerRed);
    for (const core::AppliedSaleFee &fee : values.fees) {
        // A percentage fee shows its rate in parentheses after its label; a fixed fee shows only
        // its label. Both amounts start with "+ ".
        const QString label = fee.percentBp()
                                  ? fee.label() + QStringLiteral(" (") + core::feePercentText(*fee.percentBp())
                                        + QStringLiteral(" %)")
                                  : fee.label();
        addTotalsRow(column, label, QStringLiteral("+ ") + Ariary::format(fee.amount()), ui::colors::ink);
    }
    addTotalsRow(column, texts.saleDetailPaymentMethod(), values.paymentLabel, ui::colors::ink);
    if (values.reference)
        addTotalsRow(column, texts.saleDetailReference(), *values.reference, ui::colors::ink);
    // The credit block depends on lastPaymentAmount alone. The date and remaining amount fall back
    // to an empty text and 0, though saleDetailValues fills all three together.
    if (values.lastPaymentAmount) {
        column->addWidget(rule());
        addTotalsRow(column, texts.saleDetailLastPayment(), Ariary::format(*values.lastPaymentAmount), ui::colors::ink);
        addTotalsRow(column, texts.saleDetailPaymentDate(), values.lastPaymentDate.value_or(QString()), ui::colors::ink);
        addTotalsRow(column, texts.saleDetailRemaining(), Ariary::format(values.remaining.value_or(0)),
                     ui::colors::amountDue);
    }
    column->addSpacing(4);
    column->addWidget(rule());
    column->addSpacing(4);
    // The grand total is the only large row, set off by a rule with spacing on both sides.
    addTotalsRow(column, texts.saleDetailTotal(), Ariary::format(values.total), ui::colors::ink, true);
    auto *card = new ui::AppCard(body, 18);
    card->setObjectName(QStringLiteral("sale-detail-totals"));
    return card;
}

QWidget *SaleDetailView::buildButtons(bool cancellable)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // Both document buttons are always created, so setDocumentsBusy can use them without checks;
    // m_cancel stays null when cancelling is not offered.
    m_invoice = documentButton(texts.saleDetailInvoice(), ui::icons::pdfDocument, QStringLiteral("sale-detail-invoice"));
    m_receipt = documentButton(texts.saleDetailReceipt(), ui::icons::eye, QStringLiteral("sale-detail-receipt"));
    connect(m_invoice, &QPushButton::clicked, this, [this] {
        if (m_actions.invoice)
            m_actions.invoice();
    });
    connect(m_receipt, &QPushButton::clicked, this, [this] {
        if (m_actions.receipt)
            m_actions.receipt();
    });
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    // The width of the cards above, which leave room for the scroll bar.
    column->setContentsMargins(0, 0, 6, 0);
    column->setSpacing(8);
    auto *documents = new QHBoxLayout;
    documents->setSpacing(12);
    documents->addWidget(m_invoice, 1);
    documents->addWidget(m_receipt, 1);
    column->addLayout(documents);
    if (cancellable) {
        m_cancel = internal::kindButton(texts.saleDetailCancel(), ui::buttonKind::danger,
                                        QStringLiteral("sale-detail-cancel"), 48);
        // This lambda calls cancel without a check, because the branch runs only when the
        // constructor found Actions::cancel non-empty.
        connect(m_cancel, &QPushButton::clicked, this, [this] { m_actions.cancel(); });
        column->addWidget(m_cancel);
        QLabel *caption = ui::styledLabel(texts.saleDetailCancelCaption(), ui::AppText::po(500, 12, ui::colors::mutedGrey),
                                          QStringLiteral("sale-detail-cancel-caption"));
        caption->setAlignment(Qt::AlignCenter);
        column->addWidget(caption);
    }
    return box;
}

void SaleDetailView::setDocumentsBusy(bool busy)
{
    // Both document buttons are disabled together, whichever document is being made.
    m_invoice->setEnabled(!busy);
    m_receipt->setEnabled(!busy);
}

QString SaleDetailView::totalsValue(const QString &label) const
{
    // Rows are searched in the order they were added, and the first row with that label wins. An
    // unknown label gives an empty string.
    for (const auto &[shownLabel, value] : m_totals) {
        if (shownLabel == label)
            return value->text();
    }
    return {};
}

QStringList SaleDetailView::lineTexts(int line) const
{
    // QList::value returns an empty list for an index out of range.
    return m_lineTexts.value(line);
}

} // namespace korvi::history
