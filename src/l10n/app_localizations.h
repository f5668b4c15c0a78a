#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

namespace korvi::l10n {

// Every text of the user interface. Fixed texts are read-only properties listed in
// fixed_texts_fr.inc; messages with arguments are the operations below. Text
// arguments are inserted unchanged (amounts and quantities arrive formatted);
// whole numbers are written in plain digits with a leading "-" when negative.
// Messages that take a count choose their form by the French plural rule
// (see plural.h).
class AppLocalizations
{
public:
    virtual ~AppLocalizations() = default;

    // The object of the running program; French, the only language.
    static const AppLocalizations &of();

    // The canonical name of the locale of these texts ("fr").
    virtual QString localeName() const = 0;

#define KORVI_FIXED_TEXT(name, text) virtual QString name() const = 0;
#include "l10n/fixed_texts_fr.inc"
#undef KORVI_FIXED_TEXT

    // Till, cart and payment
    virtual QString cashierParkedSnack(qint64 number) const = 0;
    virtual QString insufficientStockSnack(const QString &product, const QString &remaining) const = 0;
    virtual QString cashierStockBanner(const QString &product, const QString &stock,
                                       const QString &requested) const = 0;
    virtual QString cashierParkedChip(qint64 count) const = 0;
    virtual QString cashierArticles(qint64 count) const = 0;
    virtual QString cashierUnitPrice(const QString &price) const = 0;
    virtual QString smallQtyFor(const QString &product) const = 0;
    virtual QString cashierV2InStock(const QString &quantity) const = 0;
    virtual QString cashierV2Remaining(const QString &quantity) const = 0;
    virtual QString discountMaxHelper(const QString &amount) const = 0;
    virtual QString saleFeeBase(const QString &amount) const = 0;
    virtual QString smallQtyResult(const QString &quantity, const QString &price) const = 0;
    virtual QString smallQtyUnitPrice(const QString &price) const = 0;
    virtual QString payLaterDueDateValue(const QString &day, const QString &month,
                                         const QString &year) const = 0;
    virtual QString mmEnterNumberHint(const QString &operatorName) const = 0;
    virtual QString mmNoNumberTitle(const QString &operatorName) const = 0;
    virtual QString mmScanWith(const QString &operatorName) const = 0;
    virtual QString receiptSellerLine(const QString &name) const = 0;
    virtual QString receiptPaymentLine(const QString &method) const = 0;
    virtual QString receiptNumberLine(const QString &number) const = 0;
    virtual QString paymentItemCount(qint64 count) const = 0;
    // Why a cash sale is not confirmed while the cash received is below the amount due.
    virtual QString paymentCashShort(const QString &missing) const = 0;
    // Why a code scanned into the amount received adds nothing to the sale.
    virtual QString paymentNoProductForCode(const QString &code) const = 0;
    virtual QString parkedOrderTitle(qint64 number) const = 0;
    virtual QString parkedItemsCount(qint64 count) const = 0;
    virtual QString parkedReplaceMessage(const QString &items, const QString &total, qint64 number) const = 0;
    virtual QString parkedSaveFailed(qint64 number) const = 0;
    virtual QString parkedRemoveFailed(qint64 number) const = 0;
    virtual QString scanLinked(const QString &product) const = 0;

    // Sign-in, set-up, menu and notifications
    virtual QString pinCloudSignedIn(const QString &email) const = 0;
    virtual QString pinRecoveryNewPinSubtitle(const QString &name) const = 0;
    virtual QString setupSignedInAs(const QString &email) const = 0;
    virtual QString moreV2Version(const QString &version) const = 0;
    virtual QString shopSwitchDone(const QString &shop) const = 0;
    // User management and the shop switcher.
    virtual QString usersDeleteQuestion(const QString &name) const = 0;
    virtual QString usersPinNotChanged(const QStringList &shops) const = 0;
    virtual QString shopSwitchWait(qint64 seconds) const = 0;
    virtual QString cloudStatusLastSync(const QString &when) const = 0;
    // `offsetSeconds`: the backend's clock minus this computer's.
    virtual QString syncClockOff(qint64 offsetSeconds) const = 0;
    virtual QString exportSavedTo(const QString &path) const = 0;
    // The shop file, deleted or moved away while the program ran, written back at `path`.
    virtual QString shopFilePutBack(const QString &path) const = 0;
    // Another file took the shop file's place: the data was saved as `copyPath`, and
    // `shopFileName` is the name the copy must be given back. The first says it when it
    // happens; the second refuses each later write.
    virtual QString shopFileSetAside(const QString &copyPath, const QString &shopFileName) const = 0;
    virtual QString errorShopFileSetAside(const QString &copyPath, const QString &shopFileName) const = 0;
    // The tables, by their backup keys, that a backup file lacks and a restore leaves empty.
    virtual QString backupMissingTables(const QStringList &tableKeys) const = 0;
    virtual QString notifParked(qint64 count) const = 0;
    virtual QString notifLowStock(qint64 count) const = 0;

    // Products, stock and inventory
    virtual QString cashierItemsCount(qint64 count) const = 0;
    virtual QString productsV2BadgeOk(const QString &quantity) const = 0;
    virtual QString productsV2BadgeLow(const QString &quantity) const = 0;
    virtual QString productsV2BadgeOut(const QString &quantity) const = 0;
    virtual QString deleteProductMessage(const QString &name) const = 0;
    virtual QString categoryDeleteConfirm(const QString &name) const = 0;
    virtual QString unitsCount(const QString &quantity) const = 0;
    virtual QString currentStockShort(const QString &quantity) const = 0;
    virtual QString stockThresholdShort(qint64 threshold) const = 0;
    virtual QString stockV2ThresholdLabel(qint64 threshold) const = 0;
    virtual QString stockV2Subtitle(const QString &units, qint64 count) const = 0;
    virtual QString stockExitOverBody(const QString &stock, const QString &quantity) const = 0;
    virtual QString movementReasonSale(int number) const = 0;
    virtual QString movementReasonCancel(int number) const = 0;
    virtual QString inventoryTheoShort(const QString &quantity) const = 0;
    virtual QString movementsCount(qint64 count) const = 0;
    virtual QString inventorySaved(qint64 count) const = 0;
    virtual QString inventoryDiscrepancies(qint64 count) const = 0;
    virtual QString stockValueCount(qint64 count) const = 0;
    virtual QString stockV2Attention(qint64 count) const = 0;
    virtual QString stockJournalFooter(qint64 count) const = 0;
    // "Tous (12)": the chip of every category with the number of active products.
    virtual QString productTableAllChip(qint64 count) const = 0;
    virtual QString productTableStockValue(const QString &amount) const = 0;
    virtual QString productTableAverageMargin(qint64 percent) const = 0;
    virtual QString productMarginPercent(qint64 percent) const = 0;
    virtual QString productDetailStockLine(const QString &quantity, qint64 threshold) const = 0;

    // Import of products
    virtual QString importSheetUsed(const QString &sheet) const = 0;
    virtual QString importIgnoredColumns(const QString &columns) const = 0;
    virtual QString importFoundProducts(qint64 count) const = 0;
    virtual QString importRejectedRows(qint64 count) const = 0;
    virtual QString importCategoriesToCreate(qint64 count) const = 0;
    virtual QString importConfirm(qint64 count) const = 0;
    virtual QString importDuplicatesFound(qint64 count) const = 0;
    virtual QString importSuccessCreated(qint64 count) const = 0;
    virtual QString importSuccessUpdated(qint64 count) const = 0;
    virtual QString importSuccessCategories(qint64 count) const = 0;

    // Customers, sales and settings
    virtual QString collectSuccess(const QString &amount) const = 0;
    virtual QString collectExceedsError(const QString &amount) const = 0;
    virtual QString customerDeleteRefused(const QString &amount) const = 0;
    virtual QString receiptNumberShort(qint64 number) const = 0;
    virtual QString loyaltyNextTier(const QString &amount, const QString &tier) const = 0;
    virtual QString saleReceiptShort(qint64 number) const = 0;
    virtual QString cancelPaidSaleWarning(const QString &amount) const = 0;
    virtual QString loyaltyTiersCount(qint64 count) const = 0;
    virtual QString homeToCollect(const QString &amount) const = 0;
    virtual QString customersDebtorCount(qint64 count) const = 0;
    virtual QString salesCountLabel(qint64 count) const = 0;
    virtual QString productRevenueSoldCount(qint64 count) const = 0;
    virtual QString deliveriesToday(qint64 count) const = 0;
    virtual QString customersAge(qint64 days) const = 0;

    // Coaching tips
    virtual QString coachRaiseTicket(const QString &amount) const = 0;
    virtual QString coachBestDay(const QString &day) const = 0;
    virtual QString coachPushTop(const QString &product) const = 0;
    virtual QString coachTopRestock(const QString &product) const = 0;
    virtual QString coachRevenueUp(qint64 percent) const = 0;
    virtual QString coachRevenueDown(qint64 percent) const = 0;
    virtual QString coachMissingCost(qint64 count) const = 0;
    virtual QString coachDormant(qint64 count) const = 0;
    virtual QString coachLowStock(qint64 count) const = 0;
    virtual QString coachRestock(qint64 count) const = 0;
    virtual QString coachRising(qint64 count) const = 0;

    // Dashboard and coaching screen
    virtual QString dashboardGreeting(const QString &firstName) const = 0;
    virtual QString dashboardMarginNote(qint64 percent) const = 0;
    virtual QString dashboardDelta(qint64 percent, const QString &comparison) const = 0;
    virtual QString dashboardGoalRemaining(const QString &amount) const = 0;
    virtual QString dashboardStockRemaining(const QString &quantity) const = 0;
    virtual QString coachingTicketSales(qint64 count) const = 0;
    virtual QString coachingWatchCount(qint64 count) const = 0;
    // Sales history and invoices
    // "12 ventes ce jour": the number of listed sales of the day, cancelled ones included.
    virtual QString historySalesToday(qint64 count) const = 0;
    virtual QString historyCollectedFooter(const QString &amount) const = 0;
    virtual QString historyLastSale(const QString &time) const = 0;

    // Period reports
    // "marge 35 %": the gross margin rate under "Marge brute".
    virtual QString reportsMarginHint(qint64 percent) const = 0;
    // "Meilleur jour : mardi (12 000 Ar) · jour creux : lundi".
    virtual QString reportsBestDay(const QString &bestDay, const QString &amount, const QString &lowDay) const = 0;
    // "auj. 18:05" and "hier 18:05": the time of a closing today or yesterday.
    virtual QString reportsClosedToday(const QString &time) const = 0;
    virtual QString reportsClosedYesterday(const QString &time) const = 0;

    // The shop file
    // A shop's data saved beside another file that had taken its file's place, told of
    // until the user has seen it: the copy `copyPath`, and `shopFileName`, the name the
    // copy must be given back.
    virtual QString shopSetAsideNotice(const QString &copyPath, const QString &shopFileName) const = 0;
    // Another program's database found at the shop's path, `path`: left as it was.
    virtual QString errorShopFileForeign(const QString &path) const = 0;
    // The shop's file `path`, of an earlier version, could not be upgraded: left as it was.
    virtual QString errorShopUpgradeFailed(const QString &path) const = 0;

protected:
    AppLocalizations() = default;
};

// True when the texts exist for `locale`: its language is French.
bool isSupportedLocale(const QLocale &locale);

// A new text object for `locale`; throws std::invalid_argument naming the locale
// when its language is not French.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale);

} // namespace korvi::l10n
