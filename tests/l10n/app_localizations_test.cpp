/*
 * Checks the French texts of the app's localizations. A table pairs each message that takes
 * arguments with the exact string it must produce, and one test walks that table. A second test
 * checks a few fixed texts and the locale name. A third checks which locales the lookup accepts
 * and that an unsupported one throws. Each case reaches its message through a callable on one
 * shared instance, so a single loop covers methods of every signature, while expected strings are
 * UTF-16 literals compared code unit by code unit.
 */
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_fr.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace korvi::l10n {
namespace {

// One row of the table: a label for failure output, the call to make and the exact text it must
// return.
struct MessageCase
{
    // Printed after a failed comparison so the failing row can be found among the many cases; it
    // is not used for lookup, so two rows may share a label.
    const char *name;
    // The callable hides each method's signature (an int, one or more QStrings, or a list of
    // QStrings) behind one type. Each lambda receives the localizations through the alias L and
    // calls exactly one method.
    std::function<QString(const AppLocalizations &)> message;
    const char16_t *expected;
};

// Builds message arguments from UTF-16 literals, the same way the expected texts are built, so
// accented arguments such as "Épicerie" or "Espèces" compare on equal terms.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

using L = const AppLocalizations &;

// Every message with arguments, with its zero, one and other forms where it has
// them, and the cases where a text argument holds characters that a careless
// substitution would rewrite.
const std::vector<MessageCase> kMessageCases = {
    // Till, cart and payment
    {"cashierParkedSnack 12", [](L t) { return t.cashierParkedSnack(12); }, u"Vente mise en attente (n°12)"},
    {"cashierParkedSnack negative", [](L t) { return t.cashierParkedSnack(-3); }, u"Vente mise en attente (n°-3)"},
    {"insufficientStockSnack", [](L t) { return t.insufficientStockSnack(s(u"Riz"), s(u"2")); },
     u"Stock insuffisant pour « Riz » (reste 2)"},
    {"insufficientStockSnack keeps %2 in a name",
     [](L t) { return t.insufficientStockSnack(s(u"Savon %2"), s(u"0,5")); },
     u"Stock insuffisant pour « Savon %2 » (reste 0,5)"},
    {"cashierStockBanner", [](L t) { return t.cashierStockBanner(s(u"Huile"), s(u"3"), s(u"5")); },
     u"Stock insuffisant : Huile (3 en stock, 5 demandés)"},
    {"cashierParkedChip", [](L t) { return t.cashierParkedChip(2); }, u"En attente (2)"},
    {"cashierArticles", [](L t) { return t.cashierArticles(1234); }, u"1234 articles"},
    {"cashierArticles 1 is singular", [](L t) { return t.cashierArticles(1); }, u"1 article"},
    {"cashierArticles 0 is singular", [](L t) { return t.cashierArticles(0); }, u"0 article"},
    {"cashierUnitPrice", [](L t) { return t.cashierUnitPrice(s(u"1 500 Ar")); }, u"1 500 Ar / unité"},
    {"smallQtyFor", [](L t) { return t.smallQtyFor(s(u"Sucre")); }, u"Choisir la dose pour « Sucre »"},
    {"cashierV2InStock", [](L t) { return t.cashierV2InStock(s(u"12")); }, u"12 en stock"},
    {"cashierV2Remaining", [](L t) { return t.cashierV2Remaining(s(u"1,5")); }, u"1,5 restants"},
    {"discountMaxHelper", [](L t) { return t.discountMaxHelper(s(u"2 000 Ar")); }, u"Maximum : 2 000 Ar"},
    {"saleFeeBase", [](L t) { return t.saleFeeBase(s(u"10 000 Ar")); },
     u"Base après remises : 10 000 Ar. Le pourcentage exclut les autres frais."},
    {"smallQtyResult", [](L t) { return t.smallQtyResult(s(u"0,25"), s(u"500 Ar")); }, u"0,25 pour 500 Ar"},
    {"smallQtyUnitPrice", [](L t) { return t.smallQtyUnitPrice(s(u"2 000 Ar")); }, u"2 000 Ar l'unité"},
    {"payLaterDueDateValue", [](L t) { return t.payLaterDueDateValue(s(u"05"), s(u"03"), s(u"2025")); },
     u"Échéance le 05/03/2025"},
    {"mmEnterNumberHint", [](L t) { return t.mmEnterNumberHint(s(u"MVola")); }, u"Votre numéro MVola"},
    {"mmNoNumberTitle", [](L t) { return t.mmNoNumberTitle(s(u"Orange Money")); },
     u"Aucun numéro Orange Money enregistré"},
    {"mmScanWith", [](L t) { return t.mmScanWith(s(u"Airtel Money")); }, u"Scannez ce QR avec Airtel Money"},
    {"receiptSellerLine", [](L t) { return t.receiptSellerLine(s(u"Hery")); }, u"Vendeur : Hery"},
    {"receiptPaymentLine", [](L t) { return t.receiptPaymentLine(s(u"Espèces")); }, u"Paiement : Espèces"},
    {"receiptNumberLine has a space", [](L t) { return t.receiptNumberLine(s(u"12")); }, u"Reçu n° 12"},
    {"paymentItemCount 0 takes the one form", [](L t) { return t.paymentItemCount(0); }, u"1 article"},
    {"paymentItemCount 1", [](L t) { return t.paymentItemCount(1); }, u"1 article"},
    {"paymentItemCount 2", [](L t) { return t.paymentItemCount(2); }, u"2 articles"},
    {"paymentItemCount -1", [](L t) { return t.paymentItemCount(-1); }, u"-1 articles"},
    {"paymentItemCount 1500 ungrouped", [](L t) { return t.paymentItemCount(1500); }, u"1500 articles"},
    {"parkedOrderTitle", [](L t) { return t.parkedOrderTitle(4); }, u"Commande n°4"},
    {"parkedItemsCount 0 is singular", [](L t) { return t.parkedItemsCount(0); }, u"0 produit"},
    {"parkedItemsCount 1 is singular", [](L t) { return t.parkedItemsCount(1); }, u"1 produit"},
    {"parkedItemsCount 2", [](L t) { return t.parkedItemsCount(2); }, u"2 produits"},
    {"scanLinked", [](L t) { return t.scanLinked(s(u"Riz")); }, u"Code lié à Riz"},

    // Sign-in, set-up, menu and notifications
    {"pinCloudSignedIn", [](L t) { return t.pinCloudSignedIn(s(u"a@b.mg")); }, u"Compte : a@b.mg"},
    {"pinRecoveryNewPinSubtitle", [](L t) { return t.pinRecoveryNewPinSubtitle(s(u"Fara")); },
     u"4 à 6 chiffres, pour le compte de Fara."},
    {"setupSignedInAs", [](L t) { return t.setupSignedInAs(s(u"a@b.mg")); }, u"Connecté avec a@b.mg"},
    {"moreV2Version", [](L t) { return t.moreV2Version(s(u"1.0.0")); }, u"Korvi+ · version 1.0.0"},
    {"shopSwitchDone", [](L t) { return t.shopSwitchDone(s(u"Épicerie")); }, u"Tu es dans Épicerie"},
    {"cloudStatusLastSync", [](L t) { return t.cloudStatusLastSync(s(u"à l'instant")); },
     u"Dernière synchro : à l'instant"},
    {"syncClockOff", [](L t) { return t.syncClockOff(-(2 * 3600 + 3 * 60)); },
     u"L'horloge de cet ordinateur avance de 2 h 03 min"},
    {"exportSavedTo", [](L t) { return t.exportSavedTo(s(u"/tmp/a.csv")); }, u"Enregistré : /tmp/a.csv"},
    {"backupMissingTables", [](L t) { return t.backupMissingTables({s(u"sale_payments"), s(u"deliveries")}); },
     u"Ce fichier ne contient pas : versements, livraisons. Ces données seront vides après la restauration."},
    {"notifParked 0", [](L t) { return t.notifParked(0); }, u"1 vente en attente"},
    {"notifParked 1", [](L t) { return t.notifParked(1); }, u"1 vente en attente"},
    {"notifParked 3", [](L t) { return t.notifParked(3); }, u"3 ventes en attente"},
    {"notifLowStock 1", [](L t) { return t.notifLowStock(1); }, u"1 produit en stock bas"},
    {"notifLowStock 7", [](L t) { return t.notifLowStock(7); }, u"7 produits en stock bas"},

    // Products, stock and inventory
    {"cashierItemsCount", [](L t) { return t.cashierItemsCount(1); }, u"1 produits"},
    {"productsV2BadgeOk", [](L t) { return t.productsV2BadgeOk(s(u"12")); }, u"OK · 12"},
    {"productsV2BadgeLow", [](L t) { return t.productsV2BadgeLow(s(u"2")); }, u"Faible · 2"},
    {"productsV2BadgeOut", [](L t) { return t.productsV2BadgeOut(s(u"0")); }, u"Rupture · 0"},
    {"deleteProductMessage", [](L t) { return t.deleteProductMessage(s(u"Riz")); }, u"Supprimer « Riz » ?"},
    {"categoryDeleteConfirm", [](L t) { return t.categoryDeleteConfirm(s(u"Boissons")); },
     u"Supprimer « Boissons » ? Ses produits passeront en « Sans catégorie »."},
    {"unitsCount", [](L t) { return t.unitsCount(s(u"3,5")); }, u"3,5 unités"},
    {"currentStockShort", [](L t) { return t.currentStockShort(s(u"8")); }, u"Stock actuel : 8"},
    {"stockThresholdShort", [](L t) { return t.stockThresholdShort(5); }, u"Seuil : 5"},
    {"stockV2ThresholdLabel starts with a space", [](L t) { return t.stockV2ThresholdLabel(10000); },
     u" · Seuil : 10000"},
    {"stockV2Subtitle", [](L t) { return t.stockV2Subtitle(s(u"1 234"), 56); }, u"1 234 unités · 56 produits"},
    {"stockExitOverBody", [](L t) { return t.stockExitOverBody(s(u"2"), s(u"5")); },
     u"Le stock affiché est de 2, vous sortez 5. C'est souvent le compteur qui a tort : enregistrer quand même ?"},
    {"movementReasonSale", [](L t) { return t.movementReasonSale(42); }, u"Vente n°42"},
    {"movementReasonCancel", [](L t) { return t.movementReasonCancel(42); }, u"Annulation vente n°42"},
    {"inventoryTheoShort", [](L t) { return t.inventoryTheoShort(s(u"4")); }, u"Théo. 4"},
    {"movementsCount 0", [](L t) { return t.movementsCount(0); }, u"Aucun mouvement"},
    {"movementsCount 1", [](L t) { return t.movementsCount(1); }, u"1 mouvement"},
    {"movementsCount 25", [](L t) { return t.movementsCount(25); }, u"25 mouvements"},
    {"inventorySaved 0", [](L t) { return t.inventorySaved(0); }, u"Aucun ajustement"},
    {"inventorySaved 1", [](L t) { return t.inventorySaved(1); }, u"1 produit ajusté"},
    {"inventorySaved 2", [](L t) { return t.inventorySaved(2); }, u"2 produits ajustés"},
    {"inventoryDiscrepancies 0", [](L t) { return t.inventoryDiscrepancies(0); }, u"Aucun écart"},
    {"inventoryDiscrepancies 1", [](L t) { return t.inventoryDiscrepancies(1); }, u"1 écart"},
    {"inventoryDiscrepancies 4", [](L t) { return t.inventoryDiscrepancies(4); }, u"4 écarts"},
    {"stockValueCount 0", [](L t) { return t.stockValueCount(0); }, u"aucun produit en stock"},
    {"stockValueCount 1", [](L t) { return t.stockValueCount(1); }, u"1 produit en stock"},
    {"stockValueCount 999 plain", [](L t) { return t.stockValueCount(999); }, u"999 produits en stock"},
    {"stockValueCount 1200 compact", [](L t) { return t.stockValueCount(1200); },
     u"1,2\u00A0k produits en stock"},
    {"stockValueCount 1000000 compact", [](L t) { return t.stockValueCount(1000000); },
     u"1\u00A0M produits en stock"},
    {"stockV2Attention 0 uses the one form", [](L t) { return t.stockV2Attention(0); },
     u"\u26A0\uFE0F 0 produit demande ton attention aujourd'hui"},
    {"stockV2Attention 1", [](L t) { return t.stockV2Attention(1); },
     u"\u26A0\uFE0F 1 produit demande ton attention aujourd'hui"},
    {"stockV2Attention 3", [](L t) { return t.stockV2Attention(3); },
     u"\u26A0\uFE0F 3 produits demandent ton attention aujourd'hui"},

    // Import of products
    {"importSheetUsed", [](L t) { return t.importSheetUsed(s(u"Feuil1")); }, u"Onglet utilisé : Feuil1"},
    {"importIgnoredColumns", [](L t) { return t.importIgnoredColumns(s(u"A, B")); },
     u"Colonnes ignorées : A, B"},
    // The import's counts take the plural for 0, unlike the French rule.
    {"importFoundProducts 0", [](L t) { return t.importFoundProducts(0); }, u"0 produits trouvés"},
    {"importFoundProducts 1", [](L t) { return t.importFoundProducts(1); }, u"1 produit trouvé"},
    {"importFoundProducts 9", [](L t) { return t.importFoundProducts(9); }, u"9 produits trouvés"},
    {"importRejectedRows 1", [](L t) { return t.importRejectedRows(1); }, u"1 ligne ignorée"},
    {"importRejectedRows 2", [](L t) { return t.importRejectedRows(2); }, u"2 lignes ignorées"},
    {"importCategoriesToCreate 1", [](L t) { return t.importCategoriesToCreate(1); }, u"1 catégorie sera créée"},
    {"importCategoriesToCreate 2", [](L t) { return t.importCategoriesToCreate(2); },
     u"2 catégories seront créées"},
    {"importConfirm 0", [](L t) { return t.importConfirm(0); }, u"Importer 0 produits"},
    {"importConfirm 1", [](L t) { return t.importConfirm(1); }, u"Importer 1 produit"},
    {"importConfirm 40", [](L t) { return t.importConfirm(40); }, u"Importer 40 produits"},
    {"importDuplicatesFound 1", [](L t) { return t.importDuplicatesFound(1); }, u"1 produit existe déjà"},
    {"importDuplicatesFound 2", [](L t) { return t.importDuplicatesFound(2); }, u"2 produits existent déjà"},
    {"importSuccessCreated 0", [](L t) { return t.importSuccessCreated(0); }, u"0 produits ajoutés"},
    {"importSuccessCreated 1", [](L t) { return t.importSuccessCreated(1); }, u"1 produit ajouté"},
    {"importSuccessCreated 3", [](L t) { return t.importSuccessCreated(3); }, u"3 produits ajoutés"},
    {"importSuccessUpdated 1", [](L t) { return t.importSuccessUpdated(1); }, u"1 produit mis à jour"},
    {"importSuccessUpdated 3", [](L t) { return t.importSuccessUpdated(3); }, u"3 produits mis à jour"},
    {"importSuccessCategories 1", [](L t) { return t.importSuccessCategories(1); }, u"1 catégorie créée"},
    {"importSuccessCategories 3", [](L t) { return t.importSuccessCategories(3); }, u"3 catégories créées"},

    // Customers, sales and settings
    {"collectSuccess", [](L t) { return t.collectSuccess(s(u"5 000 Ar")); }, u"Versement de 5 000 Ar enregistré."},
    {"collectExceedsError", [](L t) { return t.collectExceedsError(s(u"3 000 Ar")); },
     u"Ce client ne doit que 3 000 Ar."},
    {"customerDeleteRefused", [](L t) { return t.customerDeleteRefused(s(u"1 000 Ar")); },
     u"Impossible : ce client doit encore 1 000 Ar."},
    {"receiptNumberShort has no space", [](L t) { return t.receiptNumberShort(7); }, u"Reçu n°7"},
    {"loyaltyNextTier", [](L t) { return t.loyaltyNextTier(s(u"20 000 Ar"), s(u"Or")); },
     u"Encore 20 000 Ar pour passer Or"},
    {"saleReceiptShort", [](L t) { return t.saleReceiptShort(12); }, u"Vente #12"},
    {"cancelPaidSaleWarning", [](L t) { return t.cancelPaidSaleWarning(s(u"2 500 Ar")); },
     u"Déjà reçu : 2 500 Ar. Cette somme reste dans les encaissements. Le remboursement se fait séparément. "
     u"Pour un remboursement en espèces, enregistrez une sortie de caisse."},
    {"loyaltyTiersCount", [](L t) { return t.loyaltyTiersCount(3); }, u"3 paliers"},
    {"homeToCollect", [](L t) { return t.homeToCollect(s(u"0 Ar")); }, u"À recouvrer : 0 Ar"},
    {"customersDebtorCount 0", [](L t) { return t.customersDebtorCount(0); }, u"aucun client"},
    {"customersDebtorCount 1", [](L t) { return t.customersDebtorCount(1); }, u"1 client"},
    {"customersDebtorCount 5", [](L t) { return t.customersDebtorCount(5); }, u"5 clients"},
    {"salesCountLabel 0", [](L t) { return t.salesCountLabel(0); }, u"Aucune vente"},
    {"salesCountLabel 1", [](L t) { return t.salesCountLabel(1); }, u"1 vente"},
    {"salesCountLabel 2", [](L t) { return t.salesCountLabel(2); }, u"2 ventes"},
    {"productRevenueSoldCount 0", [](L t) { return t.productRevenueSoldCount(0); }, u"Aucun produit vendu"},
    {"productRevenueSoldCount 1", [](L t) { return t.productRevenueSoldCount(1); }, u"1 produit vendu"},
    {"productRevenueSoldCount 8", [](L t) { return t.productRevenueSoldCount(8); }, u"8 produits vendus"},
    {"deliveriesToday 0 typographic apostrophe", [](L t) { return t.deliveriesToday(0); },
     u"1 livraison prévue aujourd\u2019hui"},
    {"deliveriesToday 2", [](L t) { return t.deliveriesToday(2); }, u"2 livraisons prévues aujourd\u2019hui"},
    {"customersAge 0", [](L t) { return t.customersAge(0); }, u"il y a moins d'un jour"},
    {"customersAge 1", [](L t) { return t.customersAge(1); }, u"il y a 1 jour"},
    {"customersAge 3", [](L t) { return t.customersAge(3); }, u"il y a 3 jours"},

    // Coaching tips
    {"coachRaiseTicket", [](L t) { return t.coachRaiseTicket(s(u"4 500 Ar")); },
     u"Ticket moyen : 4 500 Ar. Propose un produit complémentaire pour le faire grimper."},
    {"coachBestDay", [](L t) { return t.coachBestDay(s(u"samedi")); },
     u"Ton meilleur jour de vente, c'est le samedi. Prépare bien ton stock ce jour-là."},
    {"coachPushTop", [](L t) { return t.coachPushTop(s(u"Coca")); },
     u"Ton best-seller est « Coca ». Mets-le bien en vue près de la caisse."},
    {"coachTopRestock", [](L t) { return t.coachTopRestock(s(u"Coca")); },
     u"Ton best-seller « Coca » est presque en rupture. Réapprovisionne vite pour ne pas perdre de ventes."},
    {"coachRevenueUp", [](L t) { return t.coachRevenueUp(15); },
     u"Ton chiffre d'affaires progresse de 15% vs la semaine dernière. Continue sur ta lancée !"},
    {"coachRevenueDown", [](L t) { return t.coachRevenueDown(8); },
     u"Ton chiffre d'affaires baisse de 8% vs la semaine dernière. Lance une petite promo sur tes best-sellers."},
    {"coachMissingCost 1", [](L t) { return t.coachMissingCost(1); },
     u"1 produit se vend sans prix d'achat renseigné. Ajoute-le pour savoir ce que tu gagnes vraiment."},
    {"coachMissingCost 4", [](L t) { return t.coachMissingCost(4); },
     u"4 produits se vendent sans prix d'achat. Ajoute-les pour suivre ta marge et savoir ce que tu gagnes "
     u"vraiment."},
    {"coachDormant 0", [](L t) { return t.coachDormant(0); },
     u"1 produit ne s'est pas vendu ce mois-ci. Mets-le bien en vue ou fais une petite promo."},
    {"coachDormant 6", [](L t) { return t.coachDormant(6); },
     u"6 produits ne se sont pas vendus ce mois-ci. Mets-les bien en vue ou fais une petite promo pour les "
     u"écouler."},
    {"coachLowStock 1", [](L t) { return t.coachLowStock(1); }, u"1 produit bientôt en rupture. Anticipe le réassort."},
    {"coachLowStock 2", [](L t) { return t.coachLowStock(2); },
     u"2 produits bientôt en rupture. Anticipe le réassort."},
    {"coachRestock 1 em dash", [](L t) { return t.coachRestock(1); },
     u"1 produit en rupture \u2014 tu perds des ventes. Réapprovisionne vite."},
    {"coachRestock 3", [](L t) { return t.coachRestock(3); },
     u"3 produits en rupture \u2014 tu perds des ventes. Réapprovisionne vite."},
    {"coachRising 1", [](L t) { return t.coachRising(1); }, u"Tes ventes montent depuis 1 jour \u2014 continue !"},
    {"coachRising 5", [](L t) { return t.coachRising(5); },
     u"Tes ventes montent depuis 5 jours d'affilée. Continue sur ta lancée !"},
};

// The table fixes rules that differ from one message to the next. Counts such as cashierArticles,
// parkedItemsCount and stockV2Attention take the singular for 0. movementsCount, inventorySaved
// and salesCountLabel have a text of their own for 0. paymentItemCount, notifParked,
// deliveriesToday and coachDormant print 0 as "1 …". Integers are printed ungrouped (1234 gives
// "1234 articles"), except stockValueCount, which compacts from 1000 up ("1,2 k"). Negative counts
// pass through unchanged ("n°-3", "-1 articles"). Amounts arrive already formatted by the caller.
TEST(AppLocalizationsFr, MessagesWithArguments)
{
    // of() with no argument yields the instance whose localeName the next test pins to "fr", so
    // every expected text in the table is French.
    const AppLocalizations &texts = AppLocalizations::of();
    // EXPECT_EQ rather than ASSERT_EQ, so one wrong row does not hide the others. Worked example:
    // syncClockOff(-(2 * 3600 + 3 * 60)) passes -7380 seconds, which must read as 2 h and 03 min,
    // minutes padded to two digits. The negative sign gives the "avance" wording. In
    // insufficientStockSnack, a "%2" inside the product name must survive while the second
    // argument is still placed after "reste".
    for (const MessageCase &c : kMessageCases)
        EXPECT_EQ(c.message(texts), QString::fromUtf16(c.expected)) << c.name;
}

// Texts without arguments, and the locale name the instance reports.
TEST(AppLocalizationsFr, FixedTextsAndLocale)
{
    const AppLocalizations &texts = AppLocalizations::of();
    // The short language code, with no region part, even though regional locales are accepted by
    // the lookup below.
    EXPECT_EQ(texts.localeName(), QStringLiteral("fr"));
    EXPECT_EQ(texts.errorStateTitle(), QStringLiteral("Une erreur est survenue"));
    // A single ellipsis character U+2026, not three full stops.
    EXPECT_EQ(texts.loadingLabel(), QString::fromUtf16(u"Chargement\u2026"));
    // Ends with a space, so a caller can append the version number directly after it.
    EXPECT_EQ(texts.brandVersionPrefix(), QStringLiteral("Version PC "));
}

// Only French is supported. Any French locale is accepted whatever its region, and any other
// language is refused by throwing rather than by a null result.
TEST(AppLocalizationsLookup, FrenchOnly)
{
    // Both the bare language and a regional variant such as fr_MG count as supported.
    EXPECT_TRUE(isSupportedLocale(QLocale(QStringLiteral("fr"))));
    EXPECT_TRUE(isSupportedLocale(QLocale(QStringLiteral("fr_MG"))));
    EXPECT_FALSE(isSupportedLocale(QLocale(QStringLiteral("en_US"))));

    // The lookup returns a pointer to localizations. For fr_FR it must be non-null and give the
    // same plural texts as the shared instance.
    const auto french = lookupAppLocalizations(QLocale(QStringLiteral("fr_FR")));
    ASSERT_NE(french, nullptr);
    // paymentItemCount(2) takes the other form, matching the row in the message table.
    EXPECT_EQ(french->paymentItemCount(2), QStringLiteral("2 articles"));

    // The call's result is ignored: the test only needs the exception.
    try {
        lookupAppLocalizations(QLocale(QStringLiteral("de_DE")));
        // Reached only if the lookup returned instead of throwing.
        FAIL() << "German must be refused";
    } catch (const std::invalid_argument &error) {
        // The message must name the refused locale as written, so the caller can show which locale
        // was refused.
        EXPECT_NE(std::string(error.what()).find("de_DE"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace korvi::l10n
