#include "features/stock/entry_exit/stock_entry_screen.h"

#include "core/numeric/value_bounds.h"
#include "runtime/container/app_container.h"
#include "l10n/app_localizations.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace korvi::stock {

TypedUnitCost readUnitCost(const QString &text)
{
    QString digits = text.trimmed();
    if (digits.isEmpty())
        return {};
    // "1 500" is how a shop writes a price; anything else that is not whole digits
    // ("12,5", "-3", "abc") is refused rather than silently dropped.
    digits.remove(QRegularExpression(QStringLiteral("[ \\x{00A0}\\x{202F}]")));
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,15}$"));
    if (!wholeNumber.match(digits).hasMatch())
        return {false, std::nullopt};
    const qint64 cost = digits.toLongLong();
    if (!core::isAmountInRange(cost))
        return {.valid = false, .cost = std::nullopt, .tooLarge = true};
    return {true, cost};
}

StockEntryScreen::StockEntryScreen(app::AppContainer &container, app::Router &router,
                                   std::optional<QString> productId, QWidget *parent)
    : StockMoveScreen(container, router, std::move(productId), +1, StockEntryView::Texts::entry(), true, {}, parent)
{
    setObjectName(QStringLiteral("stock-entry-screen"));
}

void StockEntryScreen::save()
{
    if (isBusy())
        return;
    const std::optional<qint64> quantity = validatedQuantity();
    const TypedUnitCost unitCost = readUnitCost(view()->unitCostField()->text());
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    view()->setUnitCostError(unitCost.valid          ? QString()
                                 : unitCost.tooLarge ? texts.amountTooLarge()
                                                     : texts.stockFormUnitCostInvalid());
    if (!quantity || !unitCost.valid)
        return;
    setBusy(true);
    QFuture<void> recorded = m_container.stockRepositoryProvider()->recordEntry(
        date(), *chosenProductId(), *quantity, typedSupplier(),
        unitCost.cost, signedInUserId());
    finishWhenRecorded(recorded, l10n::AppLocalizations::of().stockEntrySaved());
}

} // namespace korvi::stock
