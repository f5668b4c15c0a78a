/*
 * Records goods received. save checks the quantity, the product and the optional unit cost, then
 * marks the screen busy and hands the repository call to StockMoveScreen's shared finishing step.
 * The constructor fixes the direction at +1, the entry texts and the unit-cost field.
 */
#include "features/stock/entry_exit/stock_entry_screen.h"

#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "ui/number_field_check.h"

#include <QLineEdit>

namespace korvi::stock {

StockEntryScreen::StockEntryScreen(app::AppContainer &container, app::Router &router, std::optional<QString> productId,
                                   QWidget *parent)
    : StockMoveScreen(container, router, std::move(productId), +1, StockEntryView::Texts::entry(), true, {}, parent)
{
    setObjectName(QStringLiteral("stock-entry-screen"));
}

void StockEntryScreen::save()
{
    // A second click or Enter while a recording runs does nothing.
    if (isBusy())
        return;
    const std::optional<qint64> quantity = validatedQuantity();
    // The cost is optional: blank gives none, any other text is read as every amount box.
    const QString costText = view()->unitCostField()->text();
    const QString costError = ui::optionalAmountFieldError(costText);
    view()->setUnitCostError(costError);
    // Both checks run before this return, so each bad field shows its message from one save.
    if (!quantity || !costError.isEmpty())
        return;
    setBusy(true);
    QFuture<void> recorded = m_container.stockRepositoryProvider()->recordEntry(
        date(), *chosenProductId(), *quantity, typedSupplier(), ui::readAmount(costText), signedInUserId());
    finishWhenRecorded(recorded, l10n::AppLocalizations::of().stockEntrySaved());
}

} // namespace korvi::stock
