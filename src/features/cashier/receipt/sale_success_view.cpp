/*
 * Builds the sale confirmation panel once, from values that are already formatted and from three
 * optional callbacks. The constructor stacks a fixed-width column of the check badge, the title,
 * the total, an optional change pill, the details card and three full-width buttons, then centres
 * that column in this widget. Each helper in the anonymous namespace returns a new widget with no
 * parent, and the layout that receives it takes ownership. The view keeps no state after
 * construction: each button only forwards its click to the matching action.
 */
#include "features/cashier/receipt/sale_success_view.h"

#include "core/format/ariary.h"
#include "features/cashier/cashier_widgets.h"
#include "features/cashier/receipt/line_kv.h"
#include "l10n/app_localizations.h"
#include "ui/amount_text.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

// Width left for the panel's children. The panel widget itself is wider by the focus-mark room on
// both sides: 440 + 2 × 4 = 448.
constexpr int kPanelWidth = 440;

QWidget *checkBadge()
{
    auto *badge = new QLabel;
    badge->setObjectName(u"sale-success-badge"_s);
    // The radius is half of this 76-pixel side, which turns the white background into a full
    // circle around the 40-pixel check icon.
    badge->setFixedSize(76, 76);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(ui::AppIcon::pixmap(QByteArray(ui::icons::check), 40, ui::colors::brandViolet));
    badge->setStyleSheet(ui::colors::css(u"background: $white; border-radius: 38px;"_s));
    return badge;
}

// "À RENDRE" and the change, on a translucent pill.
QWidget *changePill(qint64 change)
{
    auto *pill = new QWidget;
    pill->setObjectName(u"sale-success-change"_s);
    // A plain QWidget paints a style-sheet background only with this attribute, so without it the
    // pill would have no background. The `#sale-success-change` selector keeps the rule off the
    // child labels.
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setStyleSheet(u"#sale-success-change { background: rgba(255, 255, 255, 46); border-radius: 18px; }"_s);
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(18, 8, 18, 8);
    row->setSpacing(10);
    QLabel *label = ui::styledLabel(l10n::AppLocalizations::of().saleSuccessChange().toUpper(),
                                    ui::AppText::po(700, 12, ui::colors::white, std::nullopt, 0.8));
    label->setObjectName(u"sale-success-change-label"_s);
    // Only called when the cash received is strictly greater than the total, so the amount shown
    // here is always positive.
    QLabel *amount = ui::styledLabel(core::Ariary::format(change), ui::AppText::po(800, 18, ui::colors::white));
    amount->setObjectName(u"sale-success-change-amount"_s);
    row->addWidget(label);
    row->addWidget(amount);
    return pill;
}

QWidget *detailsCard(const SaleSuccessValues &v)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // This array and `names` are parallel, so index i pairs a label and value with its object
    // name. The loop below is fixed at 4 rows, so both arrays must keep exactly four entries.
    const std::pair<QString, QString> rows[] = {{texts.saleSuccessMethod(), v.methodLabel},
                                                {texts.saleSuccessReference(), v.reference},
                                                {texts.saleSuccessDateTime(), v.dateTime},
                                                {texts.saleSuccessSeller(), v.sellerName}};
    const char *names[]
        = {"sale-success-method", "sale-success-reference", "sale-success-datetime", "sale-success-seller"};
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (int i = 0; i < 4; ++i) {
        // Rules go only between rows, so four rows get three rules.
        if (i > 0) {
            auto *rule = new QFrame;
            rule->setFixedHeight(1);
            rule->setStyleSheet(ui::colors::css(u"background: $line; border: none;"_s));
            column->addWidget(rule);
        }
        column->addWidget(new internal::LineKv(rows[i].first, rows[i].second, QString::fromLatin1(names[i]),
                                               ui::AppText::po(500, 13.5, ui::colors::mutedGrey),
                                               ui::AppText::po(700, 14)));
    }
    return new ui::AppCard(body, 18, ui::colors::white, 18, QColor());
}

// The caller's sheet replaces any sheet already on the button. The object name and minimum height
// are also overridden for every panel button.
QPushButton *panelButton(const QString &text, const QString &name, const QString &sheet, const QColor &ink)
{
    QPushButton *button = internal::kindButton(text, "");
    button->setObjectName(name);
    button->setMinimumHeight(54);
    button->setStyleSheet(sheet);
    ui::AppText::po(700, 15, ink).applyTo(button);
    return button;
}

} // namespace

SaleSuccessView::SaleSuccessView(const SaleSuccessValues &values, const SaleSuccessActions &actions, QWidget *parent)
    : QWidget(parent)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"sale-success-view"_s);
    auto *panel = new QWidget;
    // Room all round for the focus mark of the full-width buttons.
    constexpr int markRoom = 4;
    // With margins of markRoom on every side, the children get exactly kPanelWidth (440) of the
    // 448 pixels.
    panel->setFixedWidth(kPanelWidth + 2 * markRoom);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(markRoom, markRoom, markRoom, markRoom);
    column->setSpacing(12);
    column->addWidget(checkBadge(), 0, Qt::AlignHCenter);
    QLabel *title = ui::styledLabel(texts.saleSuccessTitle(), ui::AppText::po(800, 24, ui::colors::white));
    title->setObjectName(u"sale-success-title"_s);
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto *total = new ui::AmountText(values.total, 40, 22, ui::colors::white);
    total->setObjectName(u"sale-success-total"_s);
    column->addWidget(total, 0, Qt::AlignHCenter);
    // The pill needs a recorded cash amount that exceeds the total. With a total of 12 000 and 20
    // 000 received, it shows 8 000. With exactly 12 000 received, or with no cashReceived (a
    // non-cash sale), no pill is added.
    if (values.cashReceived && *values.cashReceived > values.total)
        column->addWidget(changePill(*values.cashReceived - values.total), 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(detailsCard(values));
    column->addSpacing(8);

    QPushButton *invoice
        = panelButton(texts.saleSuccessInvoice(), u"sale-success-invoice"_s,
                      ui::colors::css(u"QPushButton { background: $white; border: none; border-radius: 14px; }"
                                      " QPushButton:hover { background: $hoverViolet; }"_s),
                      ui::colors::ink);
    invoice->setIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::pdfDocument), 20, ui::colors::ink));
    invoice->setIconSize(QSize(20, 20));
    QPushButton *receipt
        = panelButton(texts.saleSuccessViewReceipt(), u"sale-success-receipt"_s,
                      u"QPushButton { background: transparent; border: 1.5px solid rgba(255, 255, 255, 170);"
                      " border-radius: 14px; } QPushButton:hover { background: rgba(255, 255, 255, 30); }"_s,
                      ui::colors::white);
    QPushButton *newSale
        = panelButton(texts.saleSuccessNewSale(), u"sale-success-new-sale"_s,
                      ui::colors::css(u"QPushButton { background: $ink; border: none; border-radius: 14px; }"
                                      " QPushButton:hover { background: $inkHover; }"_s),
                      ui::colors::white);
    column->addWidget(invoice);
    column->addWidget(receipt);
    column->addWidget(newSale);
    // Each lambda keeps its own copy of the std::function, so the actions struct may go away after
    // construction. An empty function turns the click into a no-op.
    connect(invoice, &QPushButton::clicked, this, [f = actions.invoice] {
        if (f)
            f();
    });
    connect(receipt, &QPushButton::clicked, this, [f = actions.viewReceipt] {
        if (f)
            f();
    });
    connect(newSale, &QPushButton::clicked, this, [f = actions.newSale] {
        if (f)
            f();
    });
    // The keyboard starts on "Nouvelle vente": Enter rings up the next customer.
    setFocusProxy(newSale);

    // The equal stretches above and below centre the panel vertically, and the 24-pixel margins
    // keep it off the window edges.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch(1);
    outer->addWidget(panel, 0, Qt::AlignHCenter);
    outer->addStretch(1);
}

} // namespace korvi::cashier
