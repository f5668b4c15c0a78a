/*
 * Supplies the French wording of every message that takes arguments, as the methods of
 * AppLocalizationsFr. Most messages fill a fixed French pattern through fill, after any whole
 * number has been turned into text by num. Messages that depend on a count hand pluralText the
 * count and a list of three wordings, and pluralText picks one. Stock movement reasons come from
 * the core stock texts, so the stock rules and these screens share one wording. The only data kept
 * between calls is the table of backup table names that backupMissingTables builds on its first
 * call.
 */
#include "l10n/app_localizations_fr.h"

#include "core/stock/movement_reason_texts.h"
#include "l10n/compact_number.h"
#include "l10n/plural.h"

#include <QHash>

namespace korvi::l10n {

using namespace Qt::StringLiterals;

namespace {

// Numbers pass through here before fill, because QString::arg with several arguments accepts only
// string arguments, so a qint64 cannot be handed to it directly.
QString num(qint64 value)
{
    return QString::number(value);
}

// The pattern with %1, %2 ... replaced in one pass, so that an argument holding
// "%1" (a product name, say) is inserted as it stands.
template <typename... Args>
QString fill(const QString &pattern, const Args &...args)
{
    // A '%' that is not followed by a digit is left as it is, which is why patterns such as "%1 %"
    // keep their percent sign.
    return pattern.arg(args...);
}

} // namespace

// Agrees with isSupportedLocale, which accepts French only, so the name always describes the texts
// this class returns.
QString AppLocalizationsFr::localeName() const
{
    return u"fr"_s;
}

// Till, cart and payment

QString AppLocalizationsFr::cashierParkedSnack(qint64 number) const
{
    return fill(u"Vente mise en attente (n°%1)"_s, num(number));
}

QString AppLocalizationsFr::insufficientStockSnack(const QString &product, const QString &remaining) const
{
    return fill(u"Stock insuffisant pour « %1 » (reste %2)"_s, product, remaining);
}

QString AppLocalizationsFr::cashierStockBanner(const QString &product, const QString &stock,
                                               const QString &requested) const
{
    // The arguments go in the order product, stock, requested. For example ("Riz", "2 kg", "5 kg")
    // gives "Stock insuffisant : Riz (2 kg en stock, 5 kg demandés)".
    return fill(u"Stock insuffisant : %1 (%2 en stock, %3 demandés)"_s, product, stock, requested);
}

QString AppLocalizationsFr::cashierParkedChip(qint64 count) const
{
    return fill(u"En attente (%1)"_s, num(count));
}

QString AppLocalizationsFr::cashierArticles(qint64 count) const
{
    // Lines are counted: "0 article", "1 article", "2 articles".
    return pluralText(count, {{}, u"%1 article", u"%1 articles"});
}

QString AppLocalizationsFr::cashierUnitPrice(const QString &price) const
{
    return fill(u"%1 / unité"_s, price);
}

QString AppLocalizationsFr::smallQtyFor(const QString &product) const
{
    return fill(u"Choisir la dose pour « %1 »"_s, product);
}

QString AppLocalizationsFr::cashierV2InStock(const QString &quantity) const
{
    return fill(u"%1 en stock"_s, quantity);
}

QString AppLocalizationsFr::cashierV2Remaining(const QString &quantity) const
{
    return fill(u"%1 restants"_s, quantity);
}

QString AppLocalizationsFr::discountMaxHelper(const QString &amount) const
{
    return fill(u"Maximum : %1"_s, amount);
}

QString AppLocalizationsFr::saleFeeBase(const QString &amount) const
{
    return fill(u"Base après remises : %1. Le pourcentage exclut les autres frais."_s, amount);
}

QString AppLocalizationsFr::smallQtyResult(const QString &quantity, const QString &price) const
{
    return fill(u"%1 pour %2"_s, quantity, price);
}

QString AppLocalizationsFr::smallQtyUnitPrice(const QString &price) const
{
    return fill(u"%1 l'unité"_s, price);
}

QString AppLocalizationsFr::payLaterDueDateValue(const QString &day, const QString &month,
                                                 const QString &year) const
{
    // Day, month and year are inserted exactly as given, joined by fixed "/" separators, so any
    // zero-padding has to come with the arguments.
    return fill(u"Échéance le %1/%2/%3"_s, day, month, year);
}

QString AppLocalizationsFr::mmEnterNumberHint(const QString &operatorName) const
{
    return fill(u"Votre numéro %1"_s, operatorName);
}

QString AppLocalizationsFr::mmNoNumberTitle(const QString &operatorName) const
{
    return fill(u"Aucun numéro %1 enregistré"_s, operatorName);
}

QString AppLocalizationsFr::mmScanWith(const QString &operatorName) const
{
    return fill(u"Scannez ce QR avec %1"_s, operatorName);
}

QString AppLocalizationsFr::receiptSellerLine(const QString &name) const
{
    return fill(u"Vendeur : %1"_s, name);
}

QString AppLocalizationsFr::receiptPaymentLine(const QString &method) const
{
    return fill(u"Paiement : %1"_s, method);
}

QString AppLocalizationsFr::receiptNumberLine(const QString &number) const
{
    return fill(u"Reçu n° %1"_s, number);
}

QString AppLocalizationsFr::paymentItemCount(qint64 count) const
{
    return pluralText(count, {{}, u"1 article", u"%1 articles"});
}

QString AppLocalizationsFr::paymentNoProductForCode(const QString &code) const
{
    return fill(u"Aucun produit trouvé pour le code %1"_s, code);
}

QString AppLocalizationsFr::paymentCashShort(const QString &missing) const
{
    // `missing` arrives already formatted as an amount and opens the sentence. The two options
    // named after it are fixed text.
    return fill(u"Il manque %1. Encaissez le montant dû, ou utilisez « Diviser le paiement » ou « Payer plus tard »."_s,
                missing);
}

QString AppLocalizationsFr::parkedOrderTitle(qint64 number) const
{
    return fill(u"Commande n°%1"_s, num(number));
}

QString AppLocalizationsFr::parkedItemsCount(qint64 count) const
{
    // "%1" in the one form too: an empty cart counts "0 produit".
    return pluralText(count, {{}, u"%1 produit", u"%1 produits"});
}

QString AppLocalizationsFr::parkedReplaceMessage(const QString &items, const QString &total, qint64 number) const
{
    // Two texts and a number share one pass, so the number is first turned into digits. For
    // example ("3 produits", "12 000 Ar", 7) gives "Le panier en cours (3 produits · 12 000 Ar)
    // sera remplacé par la commande n°7 et perdu."
    return fill(u"Le panier en cours (%1 · %2) sera remplacé par la commande n°%3 et perdu."_s, items, total,
                num(number));
}

QString AppLocalizationsFr::parkedSaveFailed(qint64 number) const
{
    return fill(u"La vente en attente n°%1 n'a pas pu être enregistrée. Elle sera perdue à la fermeture."_s,
                num(number));
}

QString AppLocalizationsFr::parkedRemoveFailed(qint64 number) const
{
    return fill(u"La vente en attente n°%1 n'a pas pu être retirée. Elle pourrait réapparaître au prochain démarrage."_s,
                num(number));
}

QString AppLocalizationsFr::scanLinked(const QString &product) const
{
    return fill(u"Code lié à %1"_s, product);
}

// Sign-in, set-up, menu and notifications

QString AppLocalizationsFr::pinCloudSignedIn(const QString &email) const
{
    return fill(u"Compte : %1"_s, email);
}

QString AppLocalizationsFr::pinRecoveryNewPinSubtitle(const QString &name) const
{
    return fill(u"4 à 6 chiffres, pour le compte de %1."_s, name);
}

QString AppLocalizationsFr::setupSignedInAs(const QString &email) const
{
    return fill(u"Connecté avec %1"_s, email);
}

QString AppLocalizationsFr::moreV2Version(const QString &version) const
{
    return fill(u"Korvi+ · version %1"_s, version);
}

QString AppLocalizationsFr::shopSwitchDone(const QString &shop) const
{
    return fill(u"Tu es dans %1"_s, shop);
}

QString AppLocalizationsFr::usersDeleteQuestion(const QString &name) const
{
    return fill(u"Supprimer « %1 » ?"_s, name);
}

QString AppLocalizationsFr::usersPinNotChanged(const QStringList &shops) const
{
    // Shop names are joined with ", ". For example {"Centre", "Gare"} gives "...dans : Centre,
    // Gare. Réessaie.", and an empty list leaves nothing between the colon and the period.
    return fill(u"Le PIN n'a pas pu être changé dans : %1. Réessaie."_s, shops.join(u", "_s));
}

QString AppLocalizationsFr::shopSwitchWait(qint64 seconds) const
{
    // The wait is written in seconds as given, with no conversion to minutes, so 90 reads
    // "Réessaie dans 90 s."
    return fill(u"Trop d'essais. Réessaie dans %1 s."_s, num(seconds));
}

QString AppLocalizationsFr::cloudStatusLastSync(const QString &when) const
{
    return fill(u"Dernière synchro : %1"_s, when);
}

// Gives the size of the gap, rounded to the nearest minute, and the direction this computer's
// clock is off. The size is taken in unsigned arithmetic, where 0 - quint64(x) is defined for
// every negative x, including the lowest qint64, whose negation would overflow as a signed value.
QString AppLocalizationsFr::syncClockOff(qint64 offsetSeconds) const
{
    // A backend ahead of this computer means this computer is late.
    const quint64 seconds = offsetSeconds < 0 ? 0 - quint64(offsetSeconds) : quint64(offsetSeconds);
    // Adding 30 before dividing rounds half a minute up: 89 s gives 119 / 60 = 1 min, 90 s gives 2
    // min, and 29 s gives 0 min. The sum cannot overflow, because the size is at most 2^63.
    const quint64 minutes = (seconds + 30) / 60;
    QString gap;
    // Under an hour, only minutes are written. A whole number of hours drops the minutes.
    // Otherwise the minutes are padded to two digits: 60 gives "1 h", 61 gives "1 h 01 min", 135
    // gives "2 h 15 min".
    if (minutes < 60)
        gap = fill(u"%1 min"_s, QString::number(minutes));
    else if (minutes % 60 == 0)
        gap = fill(u"%1 h"_s, QString::number(minutes / 60));
    else
        gap = fill(u"%1 h %2 min"_s, QString::number(minutes / 60),
                   QString::number(minutes % 60).rightJustified(2, u'0'));
    // Only a positive offset takes "retarde"; zero and negative offsets take "avance". For
    // example, -3630 s gives 3660 / 60 = 61 min, so the text reads "L'horloge de cet ordinateur
    // avance de 1 h 01 min".
    return fill(offsetSeconds > 0 ? u"L'horloge de cet ordinateur retarde de %1"_s
                                  : u"L'horloge de cet ordinateur avance de %1"_s,
                gap);
}

QString AppLocalizationsFr::exportSavedTo(const QString &path) const
{
    return fill(u"Enregistré : %1"_s, path);
}

QString AppLocalizationsFr::shopFilePutBack(const QString &path) const
{
    return fill(u"Le fichier de la boutique avait été supprimé ou déplacé : Korvi+ l'a remis à sa place, dans « %1 », "
                u"avec toutes les ventes. Rien n'est perdu."_s,
                path);
}

QString AppLocalizationsFr::shopFileSetAside(const QString &copyPath, const QString &shopFileName) const
{
    // In this message and in the two others about a set-aside copy, %1 is the copy's path and %2
    // the name to give it back, so swapping the arguments would tell the user to use the wrong
    // name.
    return fill(u"Un autre fichier a pris la place de celui de la boutique : Korvi+ n'y a pas touché et a enregistré "
                u"les données de la boutique à côté, dans « %1 ». Plus rien ne sera enregistré : fermez Korvi+, "
                u"mettez l'autre fichier de côté, puis renommez cette copie « %2 » pour continuer."_s,
                copyPath, shopFileName);
}

QString AppLocalizationsFr::errorShopFileSetAside(const QString &copyPath, const QString &shopFileName) const
{
    return fill(u"Rien n'a été enregistré : un autre fichier a pris la place de celui de la boutique. Les données de "
                u"la boutique sont dans « %1 ». Fermez Korvi+, mettez l'autre fichier de côté, puis renommez cette "
                u"copie « %2 » pour continuer."_s,
                copyPath, shopFileName);
}

QString AppLocalizationsFr::backupMissingTables(const QStringList &tableKeys) const
{
    // Built once, on the first call, and kept for later calls. Its keys are the backup keys of the
    // tables, and its values are the French names shown to the user.
    static const QHash<QString, QString> names{
        {u"users"_s, u"utilisateurs"_s},         {u"settings"_s, u"réglages"_s},
        {u"categories"_s, u"catégories"_s},      {u"products"_s, u"produits"_s},
        {u"stock_movements"_s, u"mouvements de stock"_s}, {u"sales"_s, u"ventes"_s},
        {u"sale_items"_s, u"lignes de vente"_s}, {u"expenses"_s, u"dépenses"_s},
        {u"customers"_s, u"clients"_s},          {u"sale_payments"_s, u"versements"_s},
        {u"services"_s, u"services"_s},          {u"deliveries"_s, u"livraisons"_s},
    };
    QStringList shown;
    // A key missing from the table is shown as it stands. Order and repeats follow tableKeys. For
    // example {"sales", "sale_payments", "extra"} becomes "ventes, versements, extra".
    for (const QString &key : tableKeys)
        shown.append(names.value(key, key));
    // An empty tableKeys leaves nothing between "contient pas :" and the period.
    return fill(u"Ce fichier ne contient pas : %1. Ces données seront vides après la restauration."_s,
                shown.join(u", "_s));
}

QString AppLocalizationsFr::notifParked(qint64 count) const
{
    return pluralText(count, {{}, u"1 vente en attente", u"%1 ventes en attente"});
}

QString AppLocalizationsFr::notifLowStock(qint64 count) const
{
    return pluralText(count, {{}, u"1 produit en stock bas", u"%1 produits en stock bas"});
}

// Products, stock and inventory

QString AppLocalizationsFr::cashierItemsCount(qint64 count) const
{
    return fill(u"%1 produits"_s, num(count));
}

QString AppLocalizationsFr::productsV2BadgeOk(const QString &quantity) const
{
    return fill(u"OK · %1"_s, quantity);
}

QString AppLocalizationsFr::productsV2BadgeLow(const QString &quantity) const
{
    return fill(u"Faible · %1"_s, quantity);
}

QString AppLocalizationsFr::productsV2BadgeOut(const QString &quantity) const
{
    return fill(u"Rupture · %1"_s, quantity);
}

QString AppLocalizationsFr::deleteProductMessage(const QString &name) const
{
    return fill(u"Supprimer « %1 » ?"_s, name);
}

QString AppLocalizationsFr::categoryDeleteConfirm(const QString &name) const
{
    return fill(u"Supprimer « %1 » ? Ses produits passeront en « Sans catégorie »."_s, name);
}

QString AppLocalizationsFr::unitsCount(const QString &quantity) const
{
    return fill(u"%1 unités"_s, quantity);
}

QString AppLocalizationsFr::currentStockShort(const QString &quantity) const
{
    return fill(u"Stock actuel : %1"_s, quantity);
}

QString AppLocalizationsFr::stockThresholdShort(qint64 threshold) const
{
    return fill(u"Seuil : %1"_s, num(threshold));
}

QString AppLocalizationsFr::stockV2ThresholdLabel(qint64 threshold) const
{
    // Starts with " · " so it reads as a suffix placed right after another text, whereas
    // stockThresholdShort stands on its own.
    return fill(u" · Seuil : %1"_s, num(threshold));
}

QString AppLocalizationsFr::stockV2Subtitle(const QString &units, qint64 count) const
{
    // `units` arrives as formatted text and the product count is written in digits. For example
    // ("48", 6) gives "48 unités · 6 produits".
    return fill(u"%1 unités · %2 produits"_s, units, num(count));
}

QString AppLocalizationsFr::stockExitOverBody(const QString &stock, const QString &quantity) const
{
    // The stock shown comes first and the quantity being taken out second. Swapping them would
    // reverse the sense of the warning.
    return fill(u"Le stock affiché est de %1, vous sortez %2. C'est souvent le compteur qui a tort : "
                u"enregistrer quand même ?"_s,
                stock, quantity);
}

// The stock rules write these reasons too; one wording serves both.
QString AppLocalizationsFr::movementReasonSale(int number) const
{
    // The number goes to the core text unchanged, so to change this wording, edit it there rather
    // than here.
    return core::movementReasonSale(number);
}

QString AppLocalizationsFr::movementReasonCancel(int number) const
{
    return core::movementReasonCancel(number);
}

QString AppLocalizationsFr::inventoryTheoShort(const QString &quantity) const
{
    return fill(u"Théo. %1"_s, quantity);
}

QString AppLocalizationsFr::movementsCount(qint64 count) const
{
    return pluralText(count, {u"Aucun mouvement", u"1 mouvement", u"%1 mouvements"});
}

QString AppLocalizationsFr::inventorySaved(qint64 count) const
{
    return pluralText(count, {u"Aucun ajustement", u"1 produit ajusté", u"%1 produits ajustés"});
}

QString AppLocalizationsFr::inventoryDiscrepancies(qint64 count) const
{
    return pluralText(count, {u"Aucun écart", u"1 écart", u"%1 écarts"});
}

QString AppLocalizationsFr::stockValueCount(qint64 count) const
{
    // Apart from the count, pluralText also receives compactNumber(count). No other message in
    // this file passes pluralText a third argument.
    return pluralText(count, {u"aucun produit en stock", u"1 produit en stock", u"%1 produits en stock"},
                      compactNumber(count));
}

QString AppLocalizationsFr::stockV2Attention(qint64 count) const
{
    // Both forms carry the count, so 0 reads "⚠️ 0 produit demande ...".
    return pluralText(count, {{},
                              u"\u26A0\uFE0F %1 produit demande ton attention aujourd'hui",
                              u"\u26A0\uFE0F %1 produits demandent ton attention aujourd'hui"});
}

QString AppLocalizationsFr::stockJournalFooter(qint64 count) const
{
    return fill(u"Journal des %1 derniers mouvements (entrées, ventes, corrections)"_s, num(count));
}

QString AppLocalizationsFr::productTableAllChip(qint64 count) const
{
    return fill(u"Tous (%1)"_s, num(count));
}

QString AppLocalizationsFr::productTableStockValue(const QString &amount) const
{
    return fill(u"Valeur du stock : %1"_s, amount);
}

QString AppLocalizationsFr::productTableAverageMargin(qint64 percent) const
{
    // The space before '%' follows French typography and the '%' stays literal, so 35 gives "Marge
    // moyenne : 35 %". A negative margin keeps num's leading "-".
    return fill(u"Marge moyenne : %1 %"_s, num(percent));
}

QString AppLocalizationsFr::productMarginPercent(qint64 percent) const
{
    return fill(u"%1 %"_s, num(percent));
}

QString AppLocalizationsFr::productDetailStockLine(const QString &quantity, qint64 threshold) const
{
    // The quantity arrives formatted and the threshold is written in digits. For example ("12 kg",
    // 5) gives "12 kg (seuil : 5)".
    return fill(u"%1 (seuil : %2)"_s, quantity, num(threshold));
}

// Import of products: a count of 0 takes the plural ("0 produits ajoutés").

QString AppLocalizationsFr::importSheetUsed(const QString &sheet) const
{
    return fill(u"Onglet utilisé : %1"_s, sheet);
}

QString AppLocalizationsFr::importIgnoredColumns(const QString &columns) const
{
    return fill(u"Colonnes ignorées : %1"_s, columns);
}

QString AppLocalizationsFr::importFoundProducts(qint64 count) const
{
    return pluralText(count, {u"%1 produits trouvés", u"1 produit trouvé", u"%1 produits trouvés"});
}

QString AppLocalizationsFr::importRejectedRows(qint64 count) const
{
    return pluralText(count, {u"%1 lignes ignorées", u"1 ligne ignorée", u"%1 lignes ignorées"});
}

QString AppLocalizationsFr::importCategoriesToCreate(qint64 count) const
{
    return pluralText(count, {u"%1 catégories seront créées", u"1 catégorie sera créée", u"%1 catégories seront créées"});
}

QString AppLocalizationsFr::importConfirm(qint64 count) const
{
    // The wording for one carries a literal "1" and no placeholder, so the count itself is written
    // only in the other two wordings.
    return pluralText(count, {u"Importer %1 produits", u"Importer 1 produit", u"Importer %1 produits"});
}

QString AppLocalizationsFr::importDuplicatesFound(qint64 count) const
{
    return pluralText(count, {u"%1 produits existent déjà", u"1 produit existe déjà", u"%1 produits existent déjà"});
}

QString AppLocalizationsFr::importSuccessCreated(qint64 count) const
{
    return pluralText(count, {u"%1 produits ajoutés", u"1 produit ajouté", u"%1 produits ajoutés"});
}

QString AppLocalizationsFr::importSuccessUpdated(qint64 count) const
{
    return pluralText(count, {u"%1 produits mis à jour", u"1 produit mis à jour", u"%1 produits mis à jour"});
}

QString AppLocalizationsFr::importSuccessCategories(qint64 count) const
{
    return pluralText(count, {u"%1 catégories créées", u"1 catégorie créée", u"%1 catégories créées"});
}

// Customers, sales and settings

QString AppLocalizationsFr::collectSuccess(const QString &amount) const
{
    return fill(u"Versement de %1 enregistré."_s, amount);
}

QString AppLocalizationsFr::collectExceedsError(const QString &amount) const
{
    return fill(u"Ce client ne doit que %1."_s, amount);
}

QString AppLocalizationsFr::customerDeleteRefused(const QString &amount) const
{
    return fill(u"Impossible : ce client doit encore %1."_s, amount);
}

QString AppLocalizationsFr::receiptNumberShort(qint64 number) const
{
    return fill(u"Reçu n°%1"_s, num(number));
}

QString AppLocalizationsFr::loyaltyNextTier(const QString &amount, const QString &tier) const
{
    return fill(u"Encore %1 pour passer %2"_s, amount, tier);
}

QString AppLocalizationsFr::saleReceiptShort(qint64 number) const
{
    return fill(u"Vente #%1"_s, num(number));
}

QString AppLocalizationsFr::cancelPaidSaleWarning(const QString &amount) const
{
    return fill(u"Déjà reçu : %1. Cette somme reste dans les encaissements. Le remboursement se fait "
                u"séparément. Pour un remboursement en espèces, enregistrez une sortie de caisse."_s,
                amount);
}

QString AppLocalizationsFr::loyaltyTiersCount(qint64 count) const
{
    return fill(u"%1 paliers"_s, num(count));
}

QString AppLocalizationsFr::homeToCollect(const QString &amount) const
{
    return fill(u"À recouvrer : %1"_s, amount);
}

QString AppLocalizationsFr::customersDebtorCount(qint64 count) const
{
    // Each wording names customers without a verb, so the caller decides what they are counted
    // for, such as debtors.
    return pluralText(count, {u"aucun client", u"1 client", u"%1 clients"});
}

QString AppLocalizationsFr::salesCountLabel(qint64 count) const
{
    return pluralText(count, {u"Aucune vente", u"1 vente", u"%1 ventes"});
}

QString AppLocalizationsFr::productRevenueSoldCount(qint64 count) const
{
    return pluralText(count, {u"Aucun produit vendu", u"1 produit vendu", u"%1 produits vendus"});
}

QString AppLocalizationsFr::deliveriesToday(qint64 count) const
{
    // The typographic apostrophe (U+2019) is this message's own.
    return pluralText(count, {{},
                              u"1 livraison prévue aujourd\u2019hui",
                              u"%1 livraisons prévues aujourd\u2019hui"});
}

QString AppLocalizationsFr::customersAge(qint64 days) const
{
    // The prefix is added outside the wordings, so every choice begins with "il y a"; 3 days, for
    // instance, gives "il y a 3 jours".
    return u"il y a "_s + pluralText(days, {u"moins d'un jour", u"1 jour", u"%1 jours"});
}

// Coaching tips

QString AppLocalizationsFr::coachRaiseTicket(const QString &amount) const
{
    return fill(u"Ticket moyen : %1. Propose un produit complémentaire pour le faire grimper."_s, amount);
}

QString AppLocalizationsFr::coachBestDay(const QString &day) const
{
    return fill(u"Ton meilleur jour de vente, c'est le %1. Prépare bien ton stock ce jour-là."_s, day);
}

QString AppLocalizationsFr::coachPushTop(const QString &product) const
{
    return fill(u"Ton best-seller est « %1 ». Mets-le bien en vue près de la caisse."_s, product);
}

QString AppLocalizationsFr::coachTopRestock(const QString &product) const
{
    return fill(u"Ton best-seller « %1 » est presque en rupture. Réapprovisionne vite pour ne pas "
                u"perdre de ventes."_s,
                product);
}

QString AppLocalizationsFr::coachRevenueUp(qint64 percent) const
{
    // Unlike the margin texts, "%1%" has no space before the sign, so 12 gives "progresse de 12%
    // vs la semaine dernière". The same layout is used in coachRevenueDown.
    return fill(u"Ton chiffre d'affaires progresse de %1% vs la semaine dernière. Continue sur ta "
                u"lancée !"_s,
                num(percent));
}

QString AppLocalizationsFr::coachRevenueDown(qint64 percent) const
{
    return fill(u"Ton chiffre d'affaires baisse de %1% vs la semaine dernière. Lance une petite promo "
                u"sur tes best-sellers."_s,
                num(percent));
}

QString AppLocalizationsFr::coachMissingCost(qint64 count) const
{
    // The two wordings differ in more than the noun: the one for a single product uses
    // "Ajoute-le", while the one for several adds a phrase about the margin.
    return pluralText(count,
                      {{},
                       u"1 produit se vend sans prix d'achat renseigné. Ajoute-le pour savoir ce que "
                       u"tu gagnes vraiment.",
                       u"%1 produits se vendent sans prix d'achat. Ajoute-les pour suivre ta marge "
                       u"et savoir ce que tu gagnes vraiment."});
}

QString AppLocalizationsFr::coachDormant(qint64 count) const
{
    return pluralText(count,
                      {{},
                       u"1 produit ne s'est pas vendu ce mois-ci. Mets-le bien en vue ou fais une "
                       u"petite promo.",
                       u"%1 produits ne se sont pas vendus ce mois-ci. Mets-les bien en vue ou fais "
                       u"une petite promo pour les écouler."});
}

QString AppLocalizationsFr::coachLowStock(qint64 count) const
{
    return pluralText(count,
                      {{},
                       u"1 produit bientôt en rupture. Anticipe le réassort.",
                       u"%1 produits bientôt en rupture. Anticipe le réassort."});
}

QString AppLocalizationsFr::coachRestock(qint64 count) const
{
    return pluralText(count,
                      {{},
                       u"1 produit en rupture \u2014 tu perds des ventes. Réapprovisionne vite.",
                       u"%1 produits en rupture \u2014 tu perds des ventes. Réapprovisionne vite."});
}

QString AppLocalizationsFr::coachRising(qint64 count) const
{
    // Here the wording for one is a short sentence of its own, and only the wording for several
    // says "d'affilée".
    return pluralText(count,
                      {{},
                       u"Tes ventes montent depuis 1 jour \u2014 continue !",
                       u"Tes ventes montent depuis %1 jours d'affilée. Continue sur ta lancée !"});
}

// Dashboard and coaching screen

QString AppLocalizationsFr::dashboardGreeting(const QString &firstName) const
{
    return fill(u"Tongasoa, %1 👋"_s, firstName);
}

QString AppLocalizationsFr::dashboardMarginNote(qint64 percent) const
{
    return fill(u"marge moy. %1 %"_s, num(percent));
}

QString AppLocalizationsFr::dashboardDelta(qint64 percent, const QString &comparison) const
{
    // The sign comes from num, so a fall reads with a leading "-": (-8, "vs hier") gives "-8% vs
    // hier". `comparison` is inserted as it is.
    return fill(u"%1% %2"_s, num(percent), comparison);
}

QString AppLocalizationsFr::dashboardGoalRemaining(const QString &amount) const
{
    return fill(u"Encore %1"_s, amount);
}

QString AppLocalizationsFr::dashboardStockRemaining(const QString &quantity) const
{
    return fill(u"%1 restants"_s, quantity);
}

QString AppLocalizationsFr::coachingTicketSales(qint64 count) const
{
    // The count is always followed by "ventes", with no plural choice, and the text begins in
    // lower case so it can follow another figure.
    return fill(u"sur %1 ventes"_s, num(count));
}

QString AppLocalizationsFr::coachingWatchCount(qint64 count) const
{
    return fill(u"dont %1 à surveiller"_s, num(count));
}

// Sales history and invoices

QString AppLocalizationsFr::historySalesToday(qint64 count) const
{
    // Always this form, 0 and 1 included: the footer reads as a count, not a sentence.
    return fill(u"%1 ventes ce jour"_s, num(count));
}

QString AppLocalizationsFr::historyCollectedFooter(const QString &amount) const
{
    return fill(u"Encaissé : %1"_s, amount);
}

QString AppLocalizationsFr::historyLastSale(const QString &time) const
{
    return fill(u"dernière à %1"_s, time);
}

QString AppLocalizationsFr::reportsMarginHint(qint64 percent) const
{
    return fill(u"marge %1 %"_s, num(percent));
}

QString AppLocalizationsFr::reportsBestDay(const QString &bestDay, const QString &amount, const QString &lowDay) const
{
    // Built by concatenation rather than by a pattern, and the result is the same: ("samedi", "45
    // 000 Ar", "mercredi") gives "Meilleur jour : samedi (45 000 Ar) · jour creux : mercredi".
    // Empty arguments leave their places empty.
    return u"Meilleur jour : "_s + bestDay + u" ("_s + amount + u") · jour creux : "_s + lowDay;
}

QString AppLocalizationsFr::reportsClosedToday(const QString &time) const
{
    return fill(u"auj. %1"_s, time);
}

QString AppLocalizationsFr::reportsClosedYesterday(const QString &time) const
{
    return fill(u"hier %1"_s, time);
}

QString AppLocalizationsFr::shopSetAsideNotice(const QString &copyPath, const QString &shopFileName) const
{
    // Unlike shopFileSetAside, this says nothing about later writes being refused, and it ends
    // with the rename itself. The arguments are still the copy's path first and the shop file's
    // name second.
    return fill(u"Un autre fichier avait pris la place de celui de la boutique : Korvi+ n'y a pas touché et a "
                u"enregistré toutes les données de la boutique à côté, dans « %1 ». Pour retrouver la boutique : "
                u"fermez Korvi+, mettez l'autre fichier de côté, puis renommez cette copie « %2 »."_s,
                copyPath, shopFileName);
}

QString AppLocalizationsFr::errorShopFileForeign(const QString &path) const
{
    // The path is quoted in guillemets and inserted as given, so a path containing "%1" is shown
    // literally.
    return fill(u"Le fichier « %1 » n'est pas une boutique Korvi+ : il n'a pas été modifié. Mettez-le dans un autre "
                u"dossier, puis relancez Korvi+."_s,
                path);
}

QString AppLocalizationsFr::errorShopUpgradeFailed(const QString &path) const
{
    // Only `path` varies. The advice about free disk space and trying again is fixed text,
    // whatever caused the upgrade to fail.
    return fill(u"La boutique « %1 » n'a pas pu être mise à jour : le fichier est resté tel quel, rien n'est perdu. "
                u"Vérifiez la place libre sur le disque, puis réessayez."_s,
                path);
}

} // namespace korvi::l10n
