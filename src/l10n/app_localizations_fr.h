/*
 * Supplies the French texts behind the AppLocalizations interface. Fixed texts come from an
 * included list that a macro expands into inline overrides, and the messages that take values are
 * only declared here. Amounts, quantities, times, paths and names arrive as text the caller has
 * already formatted. Counts, percents, thresholds and seconds arrive as qint64 or int, so the
 * French text can choose a plural form or write the number itself. The class holds no state, and
 * each method is const, so one instance can serve every screen.
 */
#pragma once

#include "l10n/app_localizations.h"

namespace korvi::l10n {

// The French texts, the only implementation of AppLocalizations.
class AppLocalizationsFr final : public AppLocalizations
{
public:
    // Defaulted because there is no member to set up.
    AppLocalizationsFr() = default;

    // The locale this set of texts is written for, declared as an override like every text below.
    QString localeName() const override;

// Each KORVI_FIXED_TEXT(name, text) line of the .inc file becomes a const override whose
// QStringLiteral is built at compile time. A line whose name matches no virtual of
// AppLocalizations fails to compile because of `override`. The #undef keeps the macro out of every
// file that includes this header.
#define KORVI_FIXED_TEXT(name, text) \
    QString name() const override { return QStringLiteral(text); }
#include "l10n/fixed_texts_fr.inc"
#undef KORVI_FIXED_TEXT

    // Till, cart and payment
    QString cashierParkedSnack(qint64 number) const override;
    // Both the product and the remaining quantity come in as text, so the stock figure is already
    // formatted by the caller.
    QString insufficientStockSnack(const QString &product, const QString &remaining) const override;
    // Stock and requested quantity are both formatted text, set beside the product's name.
    QString cashierStockBanner(const QString &product, const QString &stock,
                               const QString &requested) const override;
    // The number of parked carts comes as qint64, so the text can choose between its singular and
    // plural wording.
    QString cashierParkedChip(qint64 count) const override;
    // Takes the raw article count rather than a formatted figure, unlike the quantity texts
    // nearby.
    QString cashierArticles(qint64 count) const override;
    QString cashierUnitPrice(const QString &price) const override;
    QString smallQtyFor(const QString &product) const override;
    QString cashierV2InStock(const QString &quantity) const override;
    QString cashierV2Remaining(const QString &quantity) const override;
    QString discountMaxHelper(const QString &amount) const override;
    QString saleFeeBase(const QString &amount) const override;
    QString smallQtyResult(const QString &quantity, const QString &price) const override;
    QString smallQtyUnitPrice(const QString &price) const override;
    // Day, month and year come as three separate strings, so the French text sets their order and
    // separators itself.
    QString payLaterDueDateValue(const QString &day, const QString &month,
                                 const QString &year) const override;
    // The operator's name is passed in as it is to be shown, for each of the three mobile-money
    // texts.
    QString mmEnterNumberHint(const QString &operatorName) const override;
    QString mmNoNumberTitle(const QString &operatorName) const override;
    QString mmScanWith(const QString &operatorName) const override;
    QString receiptSellerLine(const QString &name) const override;
    QString receiptPaymentLine(const QString &method) const override;
    QString receiptNumberLine(const QString &number) const override;
    // A count of items, as opposed to the formatted quantities that the stock texts take.
    QString paymentItemCount(qint64 count) const override;
    QString paymentCashShort(const QString &missing) const override;
    QString paymentNoProductForCode(const QString &code) const override;
    QString parkedOrderTitle(qint64 number) const override;
    QString parkedItemsCount(qint64 count) const override;
    // Mixes two formatted strings with the parked order's number, which is passed as qint64 and
    // not as text.
    QString parkedReplaceMessage(const QString &items, const QString &total, qint64 number) const override;
    // The parked order's number identifies which save failed. The remove variant below takes the
    // same argument.
    QString parkedSaveFailed(qint64 number) const override;
    QString parkedRemoveFailed(qint64 number) const override;
    QString scanLinked(const QString &product) const override;

    // Sign-in, set-up, menu and notifications
    QString pinCloudSignedIn(const QString &email) const override;
    QString pinRecoveryNewPinSubtitle(const QString &name) const override;
    QString setupSignedInAs(const QString &email) const override;
    QString moreV2Version(const QString &version) const override;
    QString shopSwitchDone(const QString &shop) const override;
    QString usersDeleteQuestion(const QString &name) const override;
    // Takes the list of shops as a QStringList, so joining the names is left to the French text.
    QString usersPinNotChanged(const QStringList &shops) const override;
    // A wait given in whole seconds.
    QString shopSwitchWait(qint64 seconds) const override;
    QString cloudStatusLastSync(const QString &when) const override;
    // The clock's offset in seconds, as a signed qint64.
    QString syncClockOff(qint64 offsetSeconds) const override;
    QString exportSavedTo(const QString &path) const override;
    QString shopFilePutBack(const QString &path) const override;
    // Same parameters as errorShopFileSetAside below. user_message.cpp calls that one with the
    // copy's path in native separators and the shop file's bare file name.
    QString shopFileSetAside(const QString &copyPath, const QString &shopFileName) const override;
    QString errorShopFileSetAside(const QString &copyPath, const QString &shopFileName) const override;
    // The missing tables are passed as keys in a QStringList, not as display names.
    QString backupMissingTables(const QStringList &tableKeys) const override;
    QString notifParked(qint64 count) const override;
    QString notifLowStock(qint64 count) const override;

    // Products, stock and inventory
    QString cashierItemsCount(qint64 count) const override;
    QString productsV2BadgeOk(const QString &quantity) const override;
    QString productsV2BadgeLow(const QString &quantity) const override;
    QString productsV2BadgeOut(const QString &quantity) const override;
    QString deleteProductMessage(const QString &name) const override;
    QString categoryDeleteConfirm(const QString &name) const override;
    QString unitsCount(const QString &quantity) const override;
    QString currentStockShort(const QString &quantity) const override;
    QString stockThresholdShort(qint64 threshold) const override;
    QString stockV2ThresholdLabel(qint64 threshold) const override;
    QString stockV2Subtitle(const QString &units, qint64 count) const override;
    QString stockExitOverBody(const QString &stock, const QString &quantity) const override;
    // Takes int where the other numbers of this class take qint64. Callers pass the sale's number
    // to it and to the cancel variant below.
    QString movementReasonSale(int number) const override;
    QString movementReasonCancel(int number) const override;
    QString inventoryTheoShort(const QString &quantity) const override;
    QString movementsCount(qint64 count) const override;
    QString inventorySaved(qint64 count) const override;
    QString inventoryDiscrepancies(qint64 count) const override;
    QString stockValueCount(qint64 count) const override;
    QString stockV2Attention(qint64 count) const override;
    QString stockJournalFooter(qint64 count) const override;
    QString productTableAllChip(qint64 count) const override;
    QString productTableStockValue(const QString &amount) const override;
    // The percent arrives as a whole qint64, so any rounding of the margin is the caller's.
    QString productTableAverageMargin(qint64 percent) const override;
    QString productMarginPercent(qint64 percent) const override;
    // The quantity comes formatted, while the threshold is a whole number.
    QString productDetailStockLine(const QString &quantity, qint64 threshold) const override;

    // Import of products
    QString importSheetUsed(const QString &sheet) const override;
    QString importIgnoredColumns(const QString &columns) const override;
    QString importFoundProducts(qint64 count) const override;
    QString importRejectedRows(qint64 count) const override;
    QString importCategoriesToCreate(qint64 count) const override;
    QString importConfirm(qint64 count) const override;
    QString importDuplicatesFound(qint64 count) const override;
    QString importSuccessCreated(qint64 count) const override;
    QString importSuccessUpdated(qint64 count) const override;
    QString importSuccessCategories(qint64 count) const override;

    // Customers, sales and settings
    QString collectSuccess(const QString &amount) const override;
    QString collectExceedsError(const QString &amount) const override;
    QString customerDeleteRefused(const QString &amount) const override;
    // The receipt number as a qint64, formatted by the French text, unlike receiptNumberLine which
    // takes it as text.
    QString receiptNumberShort(qint64 number) const override;
    // Both the amount still needed and the tier's name are text chosen by the caller.
    QString loyaltyNextTier(const QString &amount, const QString &tier) const override;
    QString saleReceiptShort(qint64 number) const override;
    QString cancelPaidSaleWarning(const QString &amount) const override;
    QString loyaltyTiersCount(qint64 count) const override;
    QString homeToCollect(const QString &amount) const override;
    QString customersDebtorCount(qint64 count) const override;
    QString salesCountLabel(qint64 count) const override;
    QString productRevenueSoldCount(qint64 count) const override;
    QString deliveriesToday(qint64 count) const override;
    // An age in whole days, as a qint64 count.
    QString customersAge(qint64 days) const override;

    // Coaching tips
    QString coachRaiseTicket(const QString &amount) const override;
    QString coachBestDay(const QString &day) const override;
    QString coachPushTop(const QString &product) const override;
    QString coachTopRestock(const QString &product) const override;
    // Rise and fall are separate methods, each given a percent as qint64, so the caller picks the
    // method by the sign of the change.
    QString coachRevenueUp(qint64 percent) const override;
    QString coachRevenueDown(qint64 percent) const override;
    QString coachMissingCost(qint64 count) const override;
    QString coachDormant(qint64 count) const override;
    QString coachLowStock(qint64 count) const override;
    QString coachRestock(qint64 count) const override;
    QString coachRising(qint64 count) const override;

    // Dashboard and coaching screen
    QString dashboardGreeting(const QString &firstName) const override;
    QString dashboardMarginNote(qint64 percent) const override;
    // The percent is a number, while the period it is compared with comes as text.
    QString dashboardDelta(qint64 percent, const QString &comparison) const override;
    QString dashboardGoalRemaining(const QString &amount) const override;
    QString dashboardStockRemaining(const QString &quantity) const override;
    QString coachingTicketSales(qint64 count) const override;
    QString coachingWatchCount(qint64 count) const override;
    QString historySalesToday(qint64 count) const override;
    QString historyCollectedFooter(const QString &amount) const override;
    QString historyLastSale(const QString &time) const override;

    QString reportsMarginHint(qint64 percent) const override;
    // Two day names and one formatted amount, all as text.
    QString reportsBestDay(const QString &bestDay, const QString &amount, const QString &lowDay) const override;
    QString reportsClosedToday(const QString &time) const override;
    QString reportsClosedYesterday(const QString &time) const override;

    // The shop file
    QString shopSetAsideNotice(const QString &copyPath, const QString &shopFileName) const override;
    // user_message.cpp passes the path with native separators.
    QString errorShopFileForeign(const QString &path) const override;
    // Called from user_message.cpp with the failed file's path in native separators.
    QString errorShopUpgradeFailed(const QString &path) const override;
};

} // namespace korvi::l10n
