/*
 * Builds the sheet that lists parked sales as cards, each with a delete button and a resume
 * button, and the function that shows it as a bottom sheet. rebuild redraws every card whenever
 * the parked-sales controller changes. Resuming asks before replacing a non-empty current cart,
 * then puts the stored cart into the cart controller and emits resumed, which finishes the sheet.
 * If either controller is destroyed, the sheet emits orphaned and is rejected, and its handlers
 * check both pointers before using them.
 */
#include "features/cashier/parked/parked_sales_sheet.h"

#include "core/format/ariary.h"
#include "core/live/when_finished.h"
#include "features/common/cart/cart_controller.h"
#include "features/cashier/cashier_widgets.h"
#include "features/common/cart/parked_sales_controller.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/confirm_dialog.h"
#include "ui/icon_tile_button.h"
#include "ui/slim_scroll_bar.h"
#include "ui/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxListHeight = 440;

// Takes the height of its content, up to a ceiling past which it scrolls: a few
// parked sales need no scrolling, a long day's list still fits the window.
class FittingScrollArea : public QScrollArea
{
public:
    QSize sizeHint() const override
    {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        // Example: a content hint of 300 px gives 300, while one of 900 gives 440 and the rest
        // scrolls.
        return {content.width(), qMin(content.height(), kMaxListHeight)};
    }
};

// The summary line of a parked cart: "3 produits · 7 500 Ar".
QString cartSummary(const core::Cart &cart)
{
    return l10n::AppLocalizations::of().parkedItemsCount(cart.itemCount()) + u" · "_s +
           core::Ariary::format(cart.total());
}

} // namespace

ParkedSalesSheet::ParkedSalesSheet(common::ParkedSalesController &parked, common::CartController &cart, QWidget *parent)
    : QWidget(parent)
    , m_parked(&parked)
    , m_cart(&cart)
    , m_empty(ui::styledLabel(l10n::AppLocalizations::of().parkedSheetEmpty(), ui::AppText::body()))
    , m_scroll(new FittingScrollArea)
{
    setObjectName(u"parked-sales-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(ui::styledLabel(l10n::AppLocalizations::of().parkedSheetTitle(), ui::AppText::po(800, 18)));
    m_empty->setObjectName(u"parked-empty"_s);
    column->addWidget(m_empty);

    auto *list = new QWidget;
    m_cards = new QVBoxLayout(list);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(10);
    m_scroll->setWidget(list);
    // widgetResizable lets the list take the area's width; with no horizontal bar, long notes wrap
    // instead of scrolling sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // NoFocus keeps the scroll area out of the tab order, so the focus goes straight to the card
    // buttons.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    ui::useSlimScrollBar(m_scroll);
    column->addWidget(m_scroll);

    connect(&parked, &common::ParkedSalesController::stateChanged, this, &ParkedSalesSheet::rebuild);
    // The controllers are not owned here; the destruction of either one emits orphaned, so the
    // open sheet can close instead of acting on them.
    connect(&parked, &QObject::destroyed, this, &ParkedSalesSheet::orphaned);
    connect(&cart, &QObject::destroyed, this, &ParkedSalesSheet::orphaned);
    rebuild();
}

void ParkedSalesSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later: the sheet's window gives the focus to its first stop once shown.
    QTimer::singleShot(0, this, &ParkedSalesSheet::focusFirstResume);
}

void ParkedSalesSheet::focusFirstResume()
{
    // Only the first card is searched, by the prefix of the resume button's object name; with no
    // cards, nothing takes the focus.
    QLayoutItem *first = m_cards->itemAt(0);
    if (!first || !first->widget())
        return;
    for (QPushButton *button : first->widget()->findChildren<QPushButton *>()) {
        if (button->objectName().startsWith(u"parked-resume-"_s)) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void ParkedSalesSheet::rebuild()
{
    // Once the controller is gone nothing is redrawn, and the cards drawn last stay as they are.
    if (!m_parked)
        return;
    // Later, not now: the click that changed the list may come from one of these cards.
    while (QLayoutItem *item = m_cards->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    const QList<core::ParkedCart> &carts = m_parked->state().carts();
    for (const core::ParkedCart &parked : carts)
        m_cards->addWidget(card(parked));
    // The empty label and the scroll area swap places: exactly one of them is visible.
    m_empty->setVisible(carts.isEmpty());
    m_scroll->setVisible(!carts.isEmpty());
    // updateGeometry makes the layout read the FittingScrollArea hint again, so the sheet grows or
    // shrinks with the new number of cards.
    m_scroll->updateGeometry();
}

QWidget *ParkedSalesSheet::card(const core::ParkedCart &parked)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The parked number is both the shown order number and the key in each object name: number 12
    // gives parked-resume-12.
    const qint64 number = parked.number();
    const QString key = QString::number(number);

    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(ui::styledLabel(texts.parkedOrderTitle(number), ui::AppText::po(700, 15)));
    if (parked.note() && !parked.note()->isEmpty())
        text->addWidget(internal::styledLabel(*parked.note(), ui::AppText::po(500, 13, ui::colors::bodyGrey), true));
    QLabel *summary = ui::styledLabel(cartSummary(parked.cart()), ui::AppText::po(600, 13, ui::colors::mutedGrey));
    summary->setObjectName(u"parked-summary-"_s + key);
    text->addWidget(summary);
    row->addLayout(text, 1);

    auto *remove = new ui::IconTileButton(QByteArray(ui::icons::trash), 40, 20);
    remove->setIconColor(ui::colors::dangerRed);
    remove->setObjectName(u"parked-delete-"_s + key);
    remove->setToolTip(texts.parkedDelete());
    // The lambda holds the number, not the ParkedCart, so the click acts on whatever is stored
    // under that number now; the card goes once the controller reports its state changed.
    connect(remove, &QAbstractButton::clicked, this, [this, number] {
        if (m_parked)
            m_parked->forget(number);
    });
    row->addWidget(remove);

    QPushButton *resume = internal::kindButton(texts.parkedResume(), ui::buttonKind::primary);
    resume->setObjectName(u"parked-resume-"_s + key);
    connect(resume, &QPushButton::clicked, this, [this, number] { askToResume(number); });
    row->addWidget(resume);

    auto *card = new ui::AppCard(body, 14);
    card->setObjectName(u"parked-card-"_s + key);
    return card;
}

void ParkedSalesSheet::askToResume(qint64 number)
{
    if (!m_cart || !m_parked)
        return;
    const core::Cart &current = m_cart->state();
    // An empty current cart is replaced without asking, since nothing would be lost.
    if (!current.isNotEmpty()) {
        resumeNow(number);
        return;
    }
    // The lines of the current cart would be lost without a word: ask first.
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // Over the sheet and modal to it: it takes the keys, and gives them back to the
    // sheet once answered.
    const QFuture<bool> answer = ui::ConfirmDialog::ask(
        this, {.title = texts.parkedReplaceTitle(),
                .message = texts.parkedReplaceMessage(texts.parkedItemsCount(current.itemCount()),
                                                      core::Ariary::format(current.total()), number),
                .confirmLabel = texts.parkedReplaceConfirm(),
                .destructive = true});
    core::whenFinished(answer, this, [this, number](QFuture<bool> done) {
        // A false answer leaves both carts as they are.
        if (done.result())
            resumeNow(number);
    });
}

void ParkedSalesSheet::resumeNow(qint64 number)
{
    if (!m_cart || !m_parked)
        return;
    // Taken back as it was stored: its customer, rate, fees and method come with it.
    if (std::optional<core::Cart> cart = m_parked->resume(number)) {
        m_cart->replaceState(*cart);
        emit resumed();
    }
}

QFuture<void> showParkedSalesSheet(QWidget *screen, common::ParkedSalesController &parked, common::CartController &cart)
{
    auto *content = new ParkedSalesSheet(parked, cart);
    auto *sheet = new ui::BottomSheet(content, screen);
    // Resuming finishes the sheet with true; that bool is dropped when the result is converted to
    // QFuture<void>.
    QObject::connect(content, &ParkedSalesSheet::resumed, sheet, [sheet] { sheet->finish(true); });
    // reject closes the sheet when a controller it needs is destroyed while the sheet is open.
    QObject::connect(content, &ParkedSalesSheet::orphaned, sheet, &QDialog::reject);
    // Failures are shown over screen, not over the sheet, for as long as the sheet's content
    // lives.
    QObject::connect(&parked, &common::ParkedSalesController::storageFailed, content,
                     [screen](const QString &message) { ui::SnackBar::showMessage(screen, message); });
    return QFuture<void>(sheet->present<bool>());
}

} // namespace korvi::cashier
