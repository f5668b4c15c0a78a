/*
 * Records goods that leave without a sale. The public constructor builds the reason chips and the
 * note field first with makeExtraFields, then passes them through a private constructor. That lets
 * the base class place them in its form while this class keeps pointers to them. The chips join an
 * exclusive button group, and each click sets m_reason. save validates the input, compares the
 * quantity with the product's stock, and either records at once or asks for confirmation first;
 * record marks the screen busy and sends the note, reason and supplier to the repository.
 */
#include "features/stock/entry_exit/stock_exit_screen.h"

#include "runtime/container/app_container.h"
#include "core/format/quantity_format.h"
#include "core/live/when_finished.h"
#include "data/local/tables/product_quantity.h"
#include "features/stock/stock_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/choice_chip.h"
#include "ui/confirm_dialog.h"
#include "ui/flow_layout.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korvi::stock {

namespace {

StockEntryView::Texts exitTexts()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    return {texts.stockExitTitle(), texts.stockExitQuantityLabel(), texts.stockExitAfterLabel(),
            texts.stockExitSave()};
}

} // namespace

// The reason chips, then the note.
StockExitScreen::ExtraFields StockExitScreen::makeExtraFields()
{
    ExtraFields fields;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const ui::TextStyle captionStyle = ui::AppText::po(700, 13, ui::colors::bodyGrey);

    auto *reasons = new QWidget;
    auto *column = new QVBoxLayout(reasons);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(internal::styledLabel(texts.stockExitReasonLabel(), captionStyle));
    auto *chipRow = new QWidget;
    auto *flow = new ui::FlowLayout(chipRow, 8);
    // One chip per reason, in the order of all(); the constructor relies on this order to pair
    // chip i with reason i.
    for (const core::StockExitReason reason : core::StockExitReason::all()) {
        auto *chip = new ui::ChoiceChip(core::stockExitReasonLabel(reason));
        chip->setObjectName(QStringLiteral("stock-exit-reason-") + reason.code());
        flow->addWidget(chip);
        fields.chips.append(chip);
    }
    column->addWidget(chipRow);

    auto *noteBox = new QWidget;
    auto *noteColumn = new QVBoxLayout(noteBox);
    noteColumn->setContentsMargins(0, 0, 0, 0);
    noteColumn->setSpacing(6);
    noteColumn->addWidget(internal::styledLabel(texts.stockExitNoteLabel(), captionStyle));
    fields.note = internal::formField(QStringLiteral("stock-exit-note"));
    noteColumn->addWidget(fields.note);
    // The reason group and the note box, in that order, follow the supplier field in the form.
    fields.widgets = {reasons, noteBox};
    return fields;
}

// Delegating lets makeExtraFields run before the StockMoveScreen base is built, because the base
// needs the widgets and this class keeps the chips and the note.
StockExitScreen::StockExitScreen(app::AppContainer &container, app::Router &router,
                                 std::optional<QString> productId, QWidget *parent)
    : StockExitScreen(container, router, std::move(productId), makeExtraFields(), parent)
{
}

StockExitScreen::StockExitScreen(app::AppContainer &container, app::Router &router,
                                 std::optional<QString> productId, ExtraFields fields, QWidget *parent)
    : StockMoveScreen(container, router, std::move(productId), -1, exitTexts(), false, fields.widgets, parent)
    , m_note(fields.note)
    , m_chips(fields.chips)
{
    setObjectName(QStringLiteral("stock-exit-screen"));
    auto *group = new QButtonGroup(this);
    // Exclusive, so checking one chip unchecks the one before it.
    group->setExclusive(true);
    const QList<core::StockExitReason> reasons = core::StockExitReason::all();
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        group->addButton(m_chips[i]);
        const core::StockExitReason reason = reasons[i];
        connect(m_chips[i], &QAbstractButton::clicked, this, [this, reason] { m_reason = reason; });
    }
    // setChecked does not emit clicked, so m_reason keeps its initial value until a chip is
    // clicked.
    m_chips.first()->setChecked(true);
}

void StockExitScreen::save()
{
    if (isBusy())
        return;
    const std::optional<qint64> quantity = validatedQuantity();
    if (!quantity)
        return;
    // validatedQuantity returns a value only when activeChosenProduct has one, so the dereference
    // below holds.
    const std::optional<data::Product> product = activeChosenProduct();
    const qint64 stock = data::ProductQuantity(*product).stockMilli();
    // Both values are in thousandths. With 5 in stock (5000), a request of 6 (6000) goes to the
    // dialog, while 5 records at once.
    if (stock >= *quantity) {
        record(*quantity);
        return;
    }
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    ui::ConfirmDialog::Options question;
    question.title = texts.stockExitOverTitle();
    question.message = texts.stockExitOverBody(core::formatQty(stock), core::formatQty(*quantity));
    question.confirmLabel = texts.stockExitOverConfirm();
    question.cancelLabel = texts.commonCancel();
    core::whenFinished(ui::ConfirmDialog::ask(this, question), this,
                       [this, quantity = *quantity](QFuture<bool> answer) {
                           // A save may have started while the dialog was open; the isBusy check
                           // stops a second recording after the answer.
                           if (answer.result() && !isBusy())
                               record(quantity);
                       });
}

void StockExitScreen::record(qint64 quantity)
{
    setBusy(true);
    // A blank or whitespace-only note is sent as none.
    const QString note = m_note->text().trimmed();
    QFuture<void> recorded = m_container.stockRepositoryProvider()->recordExit(
        note.isEmpty() ? std::nullopt : std::optional(note), date(), *chosenProductId(), quantity, m_reason,
        typedSupplier(), signedInUserId());
    finishWhenRecorded(recorded, l10n::AppLocalizations::of().stockExitSaved());
}

} // namespace korvi::stock
