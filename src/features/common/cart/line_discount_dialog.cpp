/*
 * Lets the user pick a cart line and then asks how much to take off it. showLineDiscountDialog
 * settles empty for an empty cart. With a single line it opens the amount dialog directly;
 * otherwise it first shows LineChoiceDialog, with one button per line. The chosen product id goes
 * to askAmount, which opens the DiscountDialog and settles with the amount together with that id.
 */
#include "features/common/cart/line_discount_dialog.h"

#include "core/format/ariary.h"
#include "core/live/when_finished.h"
#include "ui/app_text.h"
#include "ui/plain_widgets.h"
#include "features/common/cart/discount_dialog.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace korvi::common {

using namespace Qt::StringLiterals;

namespace {

constexpr int kChoiceWidth = 360;

// One line of the list: a flat button holding the name, the total and the discount.
QPushButton *lineRow(const core::CartLine &line)
{
    // The object name carries the product id, so each row can be found by name.
    QPushButton *row = ui::rowButton(
        u"discount-line-"_s + line.productId(),
        ui::colors::css(u"QPushButton { background: $white; border: 1px solid $line; border-radius: 12px;"
                        " text-align: left; } QPushButton:hover { background: $paleViolet; }"_s));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 10, 14, 10);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    QLabel *name = ui::styledLabel(line.name(), ui::AppText::po(600, 14));
    QLabel *total
        = ui::styledLabel(core::Ariary::format(line.lineTotal()), ui::AppText::po(500, 12, ui::colors::mutedGrey));
    text->addWidget(name);
    text->addWidget(total);
    layout->addLayout(text, 1);
    // The discount badge appears only when the line already has a discount.
    if (line.discount() > 0) {
        QLabel *discount = ui::styledLabel(core::Ariary::formatTakenOff(line.discount()),
                                           ui::AppText::po(700, 13, ui::colors::successText));
        discount->setObjectName(u"discount-line-amount"_s);
        layout->addWidget(discount);
    }
    ui::fitRowButton(row);
    return row;
}

} // namespace

LineChoiceDialog::LineChoiceDialog(const core::Cart &cart, QWidget *parent)
    : ModalSurface(Placement::centredCard, parent)
{
    setObjectName(u"discount-line-choice"_s);
    setCardWidth(kChoiceWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 22, 20, 20);
    column->setSpacing(8);
    column->addWidget(ui::styledLabel(l10n::AppLocalizations::of().discountLineTitle(), ui::AppText::po(800, 18)));
    column->addSpacing(4);
    for (const core::CartLine &line : cart.lines()) {
        QPushButton *row = lineRow(line);
        // The id is captured by value, so a click does not depend on the cart after the dialog is
        // built.
        connect(row, &QPushButton::clicked, this, [this, id = line.productId()] {
            m_chosen = id;
            accept();
        });
        column->addWidget(row);
    }
}

QFuture<std::optional<LineDiscount>> showLineDiscountDialog(QWidget *screen, const core::Cart &cart)
{
    using Result = std::optional<LineDiscount>;
    auto promise = std::make_shared<QPromise<Result>>();
    promise->start();
    const QFuture<Result> result = promise->future();
    // The discount dialog for the chosen line, its amount handed on with the line.
    const auto askAmount = [screen, cart, promise](const QString &productId) {
        // The id always comes from this same cart's lines, so the search is expected to find it.
        const auto line = std::find_if(cart.lines().cbegin(), cart.lines().cend(),
                                       [&productId](const core::CartLine &l) { return l.productId() == productId; });
        core::whenFinished(showDiscountDialogForLine(screen, cart, *line), screen,
                           [promise, productId](QFuture<std::optional<qint64>> done) {
                               const std::optional<qint64> amount = done.result();
                               // A cancelled amount dialog settles with no LineDiscount at all,
                               // not with a zero amount.
                               promise->addResult(amount ? Result(LineDiscount{*amount, productId}) : Result());
                               promise->finish();
                           });
    };
    if (cart.lines().isEmpty()) {
        promise->addResult(Result());
        promise->finish();
    } else if (cart.lines().size() == 1) {
        askAmount(cart.lines().first().productId());
    } else {
        auto *choice = new LineChoiceDialog(cart, screen);
        choice->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(choice, &QDialog::finished, screen, [screen, choice, promise, askAmount](int) {
            // If the list is dismissed without a choice, or the screen has been hidden meanwhile,
            // the call settles empty and no amount dialog opens.
            if (choice->chosen().isEmpty() || !screen->isVisible()) {
                promise->addResult(Result());
                promise->finish();
                return;
            }
            // The list closes first; the amount dialog opens on a later turn, over the screen.
            QMetaObject::invokeMethod(screen, [askAmount, id = choice->chosen()] { askAmount(id); },
                                      Qt::QueuedConnection);
        });
        choice->open();
    }
    // Returned before any dialog answers; only the empty-cart case has settled by now.
    return result;
}

} // namespace korvi::common
