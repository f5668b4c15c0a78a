/*
 * Lays out the on-screen paper ticket from already-prepared ReceiptViewValues and puts its buttons
 * beneath it. PaperReceipt builds the ticket from top to bottom: header, number and date, item
 * lines, totals, payment and footer, with dashed rules between the parts. It is drawn as a white
 * rounded card of fixed width. row and LineKv give each amount line its label and its
 * right-aligned value. ReceiptView centres the ticket, places share and print buttons of the same
 * total width under it, adds a flat invoice link, and wires each click to its action when that
 * action is set.
 */
#include "features/cashier/receipt/receipt_view.h"

#include "core/format/ariary.h"
#include "core/format/percent_format.h"
#include "core/receipt/receipt_pdf.h"
#include "features/cashier/cash_session/cash_sheet_parts.h"
#include "features/cashier/cashier_widgets.h"
#include "features/cashier/receipt/line_kv.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;
using internal::LineKv;

namespace {

constexpr QColor kTicketInk{0x1A, 0x1A, 0x1A};
// The ticket and the button row share this width, so their edges line up.
constexpr int kTicketWidth = 400;

// The dashes across the ticket: 1.5 thick, 5 long, one every 9 from the left edge.
class DashedRule : public QWidget
{
public:
    DashedRule() { setFixedHeight(14); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Centres the 1.5-high strip in the 14-high widget: y = 7 − 0.75 = 6.25.
        const qreal y = height() / 2.0 - 0.75;
        // Dashes start at x = 0, 9, 18 and so on, and the last one is cut at the right edge; on
        // width 400 the dash at 396 is only 4 wide.
        for (qreal x = 0; x < width(); x += 9)
            painter.fillRect(QRectF(x, y, qMin<qreal>(5, width() - x), 1.5), ui::colors::faintGrey);
    }
};

// The round badge at the head of the ticket.
QWidget *shopBadge()
{
    auto *badge = new QLabel;
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    // The white 22 icon is centred inside the 44 circle that the 22px radius produces.
    badge->setPixmap(ui::AppIcon::pixmap(QByteArray(ui::icons::shoppingBag), 22, ui::colors::white));
    badge->setStyleSheet(ui::colors::css(u"background: $brandViolet; border-radius: 22px;"_s));
    return badge;
}

QLabel *centred(const QString &text, const ui::TextStyle &style, const QString &name)
{
    QLabel *label = internal::styledLabel(text, style, true);
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(name);
    return label;
}

// One flag sets the weights: bold gives 800 to both label and value, otherwise the label gets 500
// and the value 600. Only the value takes the colour.
LineKv *row(const QString &label, const QString &value, const char *name, QColor valueColor = kTicketInk,
            bool bold = false)
{
    return new LineKv(label, value, QString::fromLatin1(name), ui::AppText::po(bold ? 800 : 500, 13, kTicketInk),
                      ui::AppText::po(bold ? 800 : 600, 13, valueColor));
}

// The ticket itself: white on the grey page.
class PaperReceipt : public QWidget
{
public:
    explicit PaperReceipt(const ReceiptViewValues &v)
    {
        setObjectName(u"receipt-paper"_s);
        // The fixed width keeps content from widening the ticket and matches the button row below.
        setFixedWidth(kTicketWidth);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(22, 22, 22, 22);
        column->setSpacing(4);
        addHeader(column, v);
        column->addWidget(new DashedRule);
        auto *numberRow = new QHBoxLayout;
        QLabel *number = ui::styledLabel(l10n::AppLocalizations::of().receiptNumberLine(v.reference),
                                         ui::AppText::po(700, 13, kTicketInk));
        number->setObjectName(u"receipt-number"_s);
        QLabel *date = ui::styledLabel(v.dateTime, ui::AppText::po(500, 12.5, ui::colors::bodyGrey));
        date->setObjectName(u"receipt-date"_s);
        // The number takes the spare width, which pushes the date to the right edge.
        numberRow->addWidget(number, 1);
        numberRow->addWidget(date);
        column->addLayout(numberRow);
        column->addWidget(new DashedRule);
        for (const ReceiptItemLine &line : v.lines)
            column->addWidget(itemLine(line));
        column->addWidget(new DashedRule);
        addTotals(column, v);
        addPayment(column, v);
        column->addWidget(new DashedRule);
        column->addWidget(centred(v.footer, ui::AppText::po(600, 13, kTicketInk), u"receipt-footer"_s));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ui::colors::line, 1));
        painter.setBrush(ui::colors::white);
        // The half-pixel inset keeps the 1-wide border fully inside the widget's rect.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }

private:
    static void addHeader(QVBoxLayout *column, const ReceiptViewValues &v)
    {
        const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
        column->addWidget(shopBadge(), 0, Qt::AlignHCenter);
        column->addWidget(centred(v.shopName, ui::AppText::po(800, 17, kTicketInk), u"receipt-shop-name"_s));
        // The phone line is left out when empty; valuesFor leaves it empty when the shop has no
        // phone.
        if (!v.shopPhone.isEmpty())
            column->addWidget(centred(v.shopPhone, ui::AppText::po(500, 12.5, ui::colors::bodyGrey),
                                      u"receipt-shop-phone"_s));
        // The invoice heading and customer line appear only for a non-empty customer name, and
        // ReceiptView uses the same test for its link text.
        if (v.customerName && !v.customerName->isEmpty()) {
            column->addSpacing(6);
            column->addWidget(centred(texts.receiptScreenInvoice(), ui::AppText::po(800, 15, ui::colors::brandViolet),
                                      u"receipt-invoice-heading"_s));
            column->addWidget(centred(texts.receiptScreenCustomer() + u" : "_s + *v.customerName,
                                      ui::AppText::po(600, 13, kTicketInk), u"receipt-customer"_s));
        }
    }

    static QWidget *itemLine(const ReceiptItemLine &line)
    {
        auto *item = new QWidget;
        item->setObjectName(u"receipt-line"_s);
        auto *row = new QHBoxLayout(item);
        row->setContentsMargins(0, 3, 0, 3);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        QLabel *name = internal::styledLabel(line.name, ui::AppText::po(700, 13, kTicketInk), true);
        name->setObjectName(u"receipt-line-name"_s);
        QLabel *qtyPrice = ui::styledLabel(line.qtyPrice, ui::AppText::po(500, 12, ui::colors::bodyGrey));
        qtyPrice->setObjectName(u"receipt-line-qty"_s);
        texts->addWidget(name);
        texts->addWidget(qtyPrice);
        // The name and quantity column stretches, while the total keeps its width and stays
        // aligned to the top with the name.
        row->addLayout(texts, 1);
        QLabel *total = ui::styledLabel(core::Ariary::format(line.lineTotal), ui::AppText::po(700, 13, kTicketInk));
        total->setObjectName(u"receipt-line-total"_s);
        row->addWidget(total, 0, Qt::AlignTop);
        return item;
    }

    static void addTotals(QVBoxLayout *column, const ReceiptViewValues &v)
    {
        const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
        column->addWidget(row(texts.receiptScreenSubtotal(), core::Ariary::format(v.subtotal), "receipt-subtotal"));
        // The loyalty part is worked out again from the subtotal and the rate, so that it can be
        // taken out of the combined stored discount below.
        const qint64 loyalty = core::receipt::receiptLoyaltyDiscount(v.subtotal, v.loyaltyPercentBp);
        if (loyalty > 0) {
            column->addWidget(row(texts.receiptScreenLoyalty() + u" ("_s + core::formatPercentBp(v.loyaltyPercentBp) +
                                      u" %)"_s,
                                  internal::takenAmount(loyalty), "receipt-loyalty", ui::colors::dangerRed));
        }
        // The stored discount holds the loyalty discount too; what is left is never
        // shown below zero.
        const qint64 other = qMax<qint64>(v.discount - loyalty, 0);
        // For example, a discount of 1 500 with loyalty 1 000 shows 500 taken, and a discount of
        // 800 with loyalty 1 000 shows 0.
        column->addWidget(row(texts.receiptScreenDiscount(), other >= 1 ? internal::takenAmount(other) : core::Ariary::format(0),
                              "receipt-discount", ui::colors::dangerRed));
        for (const core::AppliedSaleFee &fee : v.fees) {
            // A fee with a rate shows that rate after its label; a fee without one shows its label
            // only.
            const QString label =
                fee.percentBp() ? fee.label() + u" ("_s + core::feePercentText(*fee.percentBp()) + u" %)"_s : fee.label();
            column->addWidget(row(label, internal::addedAmount(fee.amount()), "receipt-fee"));
        }
        // A 2-high bar in the backdrop colour sets the total apart from the lines above it.
        auto *dark = new QWidget;
        dark->setFixedHeight(2);
        dark->setStyleSheet(ui::colors::css(u"background: $receiptBackdrop;"_s));
        column->addSpacing(4);
        column->addWidget(dark);
        column->addWidget(new LineKv(texts.receiptScreenTotal(), core::Ariary::format(v.total), u"receipt-total"_s,
                                     ui::AppText::po(800, 15, kTicketInk), ui::AppText::po(800, 20, kTicketInk)));
        // Paid and remaining show only when a paid total exists and is below the total: total 10
        // 000 with 4 000 paid shows 4 000 paid and 6 000 remaining, while a paid total at or above
        // the total shows neither row.
        if (v.paidTotal && *v.paidTotal < v.total) {
            column->addWidget(row(texts.receiptScreenPaid(), core::Ariary::format(*v.paidTotal), "receipt-paid"));
            column->addWidget(new LineKv(texts.receiptScreenRemaining(), core::Ariary::format(v.total - *v.paidTotal),
                                         u"receipt-remaining"_s, ui::AppText::po(800, 13, kTicketInk),
                                         ui::AppText::po(800, 18, ui::colors::dangerRed)));
        }
    }

    static void addPayment(QVBoxLayout *column, const ReceiptViewValues &v)
    {
        const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
        column->addSpacing(6);
        const QString seller = texts.receiptSellerLine(v.sellerName);
        // A split payment lists each part and then the seller on its own line; otherwise one line
        // holds the payment method at the left and the seller at the right.
        if (!v.payments.isEmpty()) {
            for (const ReceiptPaymentPart &part : v.payments)
                column->addWidget(row(part.label, core::Ariary::format(part.amount), "receipt-part"));
            QLabel *sellerLine = ui::styledLabel(seller, ui::AppText::po(500, 12.5, ui::colors::bodyGrey));
            sellerLine->setObjectName(u"receipt-seller"_s);
            column->addWidget(sellerLine);
            return;
        }
        column->addWidget(new LineKv(texts.receiptPaymentLine(v.paymentLabel), seller, u"receipt-payment"_s,
                                     ui::AppText::po(500, 12.5, ui::colors::bodyGrey),
                                     ui::AppText::po(500, 12.5, ui::colors::bodyGrey)));
    }
};

QPushButton *iconButton(const QString &text, const char *icon, const char *kind, const QColor &tint, const QString &name)
{
    QPushButton *button = internal::kindButton(text, kind);
    button->setObjectName(name);
    button->setIcon(ui::AppIcon::pixmap(QByteArray(icon), 18, tint));
    button->setIconSize(QSize(18, 18));
    button->setMinimumHeight(48);
    return button;
}

} // namespace

ReceiptView::ReceiptView(const ReceiptViewValues &values, const ReceiptViewActions &actions, QWidget *parent)
    : QWidget(parent)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"receipt-view"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 24);
    column->setSpacing(14);
    column->addWidget(new PaperReceipt(values), 0, Qt::AlignHCenter);

    auto *buttons = new QWidget;
    buttons->setFixedWidth(kTicketWidth);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The icon tint is chosen per button to match its kind: white on the primary share button and
    // violet on the secondary print button.
    QPushButton *share = iconButton(texts.receiptScreenShare(), ui::icons::share, ui::buttonKind::primary,
                                    ui::colors::white, u"receipt-share"_s);
    QPushButton *print = iconButton(texts.receiptScreenPrint(), ui::icons::printer, ui::buttonKind::secondary,
                                    ui::colors::brandViolet, u"receipt-print"_s);
    row->addWidget(share, 1);
    row->addWidget(print, 1);
    column->addWidget(buttons, 0, Qt::AlignHCenter);

    // A non-empty customer name turns the link into "invoice : name"; otherwise the link offers to
    // add one.
    const bool invoiced = values.customerName && !values.customerName->isEmpty();
    QPushButton *invoice = internal::kindButton(
        invoiced ? texts.receiptScreenInvoice() + u" : "_s + *values.customerName : texts.receiptScreenAddInvoice(),
        ui::buttonKind::secondary);
    invoice->setObjectName(u"receipt-invoice"_s);
    // The button is flat, borderless and transparent, so this secondary button reads as a text
    // link.
    invoice->setFlat(true);
    invoice->setStyleSheet(
        ui::colors::css(u"QPushButton { border: none; background: transparent; color: $brandViolet; }"_s));
    ui::AppText::po(700, 13.5, ui::colors::brandViolet).applyTo(invoice);
    column->addWidget(invoice, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // Each action is copied into its lambda and checked before the call, so an unset action makes
    // its button do nothing.
    connect(share, &QPushButton::clicked, this, [f = actions.share] { if (f) f(); });
    connect(print, &QPushButton::clicked, this, [f = actions.print] { if (f) f(); });
    connect(invoice, &QPushButton::clicked, this, [f = actions.invoice] { if (f) f(); });
}

} // namespace korvi::cashier
