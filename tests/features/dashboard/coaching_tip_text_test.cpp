/*
 * Checks the French sentence coachingTipText builds for each coaching tip kind, feeding it tips
 * made from a table of kind, value and optional product name. The cases pair counts of one with
 * larger counts where the sentence changes with the number, and cover a best-seller tip with no
 * product name, which leaves the guillemets empty.
 */
#include "features/dashboard/coaching_tip_text.h"

#include <gtest/gtest.h>

namespace korvi::dashboard {
namespace {

using namespace Qt::StringLiterals;
using enum core::CoachingTipKind;

// One row: the tip's kind, its number, the optional product and the exact sentence expected.
struct TipCase
{
    core::CoachingTipKind kind;
    qint64 value;
    std::optional<QString> product;
    QString text;
};

TEST(CoachingTipTextTest, EveryKindHasItsSentence)
{
    // A value of 1 and a value above 1 show the singular and plural wording, e.g. restock 1 gives
    // "1 produit" and 3 gives "3 produits"; bestDay 9 is expected to read as Sunday just like a
    // weekday number, and raiseTicket 12500 is formatted with a space as "12 500 Ar".
    const TipCase cases[] = {
        {noSales, 0, {}, u"Aucune vente cette semaine. Mets en avant tes produits phares et vérifie tes prix."_s},
        {revenueUp, 50, {}, u"Ton chiffre d'affaires progresse de 50% vs la semaine dernière. Continue sur ta lancée !"_s},
        {revenueDown, 12, {},
         u"Ton chiffre d'affaires baisse de 12% vs la semaine dernière. Lance une petite promo sur tes best-sellers."_s},
        {rising, 1, {}, u"Tes ventes montent depuis 1 jour — continue !"_s},
        {rising, 4, {}, u"Tes ventes montent depuis 4 jours d'affilée. Continue sur ta lancée !"_s},
        {restock, 1, {}, u"1 produit en rupture — tu perds des ventes. Réapprovisionne vite."_s},
        {restock, 3, {}, u"3 produits en rupture — tu perds des ventes. Réapprovisionne vite."_s},
        {lowStock, 2, {}, u"2 produits bientôt en rupture. Anticipe le réassort."_s},
        {topRestock, 0, u"Riz"_s,
         u"Ton best-seller « Riz » est presque en rupture. Réapprovisionne vite pour ne pas perdre de ventes."_s},
        {pushTop, 0, u"Savon"_s, u"Ton best-seller est « Savon ». Mets-le bien en vue près de la caisse."_s},
        {pushTop, 0, {}, u"Ton best-seller est «  ». Mets-le bien en vue près de la caisse."_s},
        {dormant, 1, {}, u"1 produit ne s'est pas vendu ce mois-ci. Mets-le bien en vue ou fais une petite promo."_s},
        {dormant, 5, {},
         u"5 produits ne se sont pas vendus ce mois-ci. Mets-les bien en vue ou fais une petite promo pour les écouler."_s},
        {bestDay, 5, {}, u"Ton meilleur jour de vente, c'est le Vendredi. Prépare bien ton stock ce jour-là."_s},
        {bestDay, 9, {}, u"Ton meilleur jour de vente, c'est le Dimanche. Prépare bien ton stock ce jour-là."_s},
        {raiseTicket, 12500, {},
         u"Ticket moyen : 12 500 Ar. Propose un produit complémentaire pour le faire grimper."_s},
        {missingCost, 1, {},
         u"1 produit se vend sans prix d'achat renseigné. Ajoute-le pour savoir ce que tu gagnes vraiment."_s},
    };
    for (const TipCase &c : cases) {
        // Every tip uses the info tone, so the expected text depends only on kind, value and
        // product.
        const core::CoachingTip tip{core::CoachingTone::info, c.kind, c.value, c.product};
        // The kind as a number and the value are printed on failure, since a row has no name of
        // its own.
        EXPECT_EQ(coachingTipText(tip), c.text) << int(c.kind) << " / " << c.value;
    }
}

} // namespace
} // namespace korvi::dashboard
