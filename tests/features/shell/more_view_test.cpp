/*
 * Checks the pure functions behind the "more" menu, with no widgets involved. `buildMoreView`
 * turns the sign-in state, optional settings and account state into the screen's entries, initials
 * and role text. `moreShopEntries` decides the shop list and whether a switcher leads it, and
 * `moreShopName` picks the shop name shown on the card.
 */
#include "features/shell/more_view.h"

#include <gtest/gtest.h>

namespace korvi::shell {
namespace {

// Titles in entry order, so comparisons also check the order.
QStringList titlesOf(const QList<MoreEntry> &entries)
{
    QStringList titles;
    for (const MoreEntry &entry : entries)
        titles.append(entry.title);
    return titles;
}

// Builds an account with one shop, or two when `shops` is above 1, and sets the second shop's
// sleeping flag from `secondAsleep`. The active id is "b" even when only one shop is added.
core::AccountState accountOf(bool secondAsleep, int shops = 2)
{
    core::AccountState account;
    account.shops.append({"a", "Épicerie Soa", "shop_a", "photos", false, false});
    if (shops > 1)
        account.shops.append({"b", "Boutique Tana", "shop_b", "photos/b", secondAsleep, false});
    account.activeShopId = "b";
    return account;
}

// A sign-in state holding a user with a fixed id and the given name and role.
app::AuthState signedIn(const QString &name, const QString &role)
{
    data::User user;
    user.id = "u1";
    user.name = name;
    user.role = role;
    return app::AuthState{user};
}

TEST(MoreView, ACashierSeesTheShopsScreensAndNoTool)
{
    // No settings row is passed, so the view must work from the sign-in and account state alone.
    const MoreView view = buildMoreView(signedIn("Aina Rakoto", "cashier"), std::nullopt, accountOf(false));
    EXPECT_EQ(titlesOf(view.shopEntries), QStringList({"Stock", "Dépenses", "Clients", "Livraisons", "Factures",
                                                       "Historique des ventes"}));
    EXPECT_TRUE(view.toolEntries.isEmpty());
    EXPECT_FALSE(view.canEditProfile);
    EXPECT_EQ(view.roleText, "Caissier");
    EXPECT_EQ(view.initials, "AR");
}

TEST(MoreView, TheShopSwitcherNeedsAnAdministratorAndTwoShopsAwake)
{
    struct Case
    {
        const char *name;
        const char *role;
        core::AccountState account;
        bool switcher;
    };
    // The switcher leads the list only in the first case: an administrator with two shops awake. A
    // sleeping second shop, a single shop or a cashier each remove it.
    const Case cases[] = {
        {"two shops awake", "admin", accountOf(false), true},
        {"the second asleep", "admin", accountOf(true), false},
        {"one shop", "admin", accountOf(false, 1), false},
        {"a cashier", "cashier", accountOf(false), false},
    };
    for (const Case &c : cases) {
        // The first entry is either the switcher or, without it, the first screen row.
        const QList<MoreEntry> entries = moreShopEntries(QString::fromUtf8(c.role) == "admin", c.account, "Korvi+");
        EXPECT_EQ(entries.first().title == "Changer de boutique", c.switcher) << c.name;
    }

    const QList<MoreEntry> entries = moreShopEntries(true, accountOf(false), "Nom du réglage");
    // The subtitle is the active shop's name, "Boutique Tana" for id "b", not the name passed in.
    // The switcher has no route because it opens a sheet instead of a screen.
    EXPECT_EQ(entries.first().subtitle, "Boutique Tana"); // the active shop, not the settings row
    EXPECT_FALSE(entries.first().route.has_value());
    EXPECT_EQ(entries.first().emoji, "🏪");
    EXPECT_EQ(titlesOf(entries.mid(1)), QStringList({"Stock", "Inventaire", "Dépenses", "Clients", "Livraisons",
                                                     "Factures", "Historique des ventes"}));

    core::AccountState noActive = accountOf(false);
    noActive.activeShopId.reset();
    // Without an active shop id, the subtitle falls back to the name passed in.
    EXPECT_EQ(moreShopEntries(true, noActive, "Chez Fara").first().subtitle, "Chez Fara");
}

TEST(MoreView, AnAdministratorHasTheToolsAndEveryEntryItsRouteAndColours)
{
    const MoreView view = buildMoreView(signedIn("Patron", "admin"), std::nullopt, accountOf(true));
    EXPECT_TRUE(view.canEditProfile);
    EXPECT_EQ(view.roleText, "Administrateur");
    EXPECT_EQ(titlesOf(view.toolEntries),
              QStringList({"Publicité", "Simulation de rentabilité", "Coaching", "Réglages"}));

    struct Expected
    {
        const char *key;
        const char *route;
        QColor accent;
        QColor tile;
    };
    const QColor violet(0x6D, 0x28, 0xD9), violetTile(0xF1, 0xEC, 0xFB);
    // All eleven entries in display order, shop entries then tools, each with its key, route,
    // accent and tile colour. Most share the same pair of colours.
    const Expected expected[] = {
        {"stock", "/stock", violet, violetTile},
        {"inventory", "/inventory", QColor(0x5B, 0x5B, 0xE0), QColor(0xE7, 0xE9, 0xFC)},
        {"expenses", "/expenses", QColor(0xE8, 0x9A, 0x2C), QColor(0xFD, 0xF0, 0xE0)},
        {"customers", "/customers", violet, violetTile},
        {"deliveries", "/deliveries", violet, violetTile},
        {"invoices", "/invoices", violet, violetTile},
        {"history", "/history", QColor(0x1F, 0x8A, 0x5B), QColor(0xE7, 0xF4, 0xEC)},
        {"publicity", "/publicity", violet, violetTile},
        {"profit-simulator", "/profit-simulator", violet, violetTile},
        {"coaching", "/coaching", violet, violetTile},
        {"settings", "/settings", violet, violetTile},
    };
    const QList<MoreEntry> all = view.shopEntries + view.toolEntries;
    ASSERT_EQ(all.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Expected &e = expected[i];
        EXPECT_EQ(all[i].key, e.key);
        EXPECT_EQ(all[i].route, QString::fromUtf8(e.route)) << e.key;
        EXPECT_EQ(all[i].accent, e.accent) << e.key;
        EXPECT_EQ(all[i].tile, e.tile) << e.key;
        // Each entry carries exactly one icon: an svg or an emoji, never both or neither.
        EXPECT_NE(all[i].svg.isEmpty(), all[i].emoji.isEmpty()) << e.key; // one icon or the other
    }
}

TEST(MoreView, TheShopNameFallsBackToTheProductName)
{
    data::Setting named;
    named.shopName = "Épicerie Soa";
    data::Setting blank;
    blank.shopName = "  ";
    EXPECT_EQ(moreShopName(named), "Épicerie Soa");
    // A name of only spaces counts as blank and gives the product name, as no settings row does.
    EXPECT_EQ(moreShopName(blank), "Korvi+");
    EXPECT_EQ(moreShopName(std::nullopt), "Korvi+");

    const MoreView nobody = buildMoreView(app::AuthState{}, std::nullopt, core::AccountState{});
    // With nobody signed in, the initials use "?" and the role text falls back to the cashier's.
    EXPECT_EQ(nobody.initials, "?");
    EXPECT_EQ(nobody.roleText, "Caissier");
    EXPECT_EQ(buildMoreView(signedIn("   ", "admin"), std::nullopt, {}).initials, "?");
}

} // namespace
} // namespace korvi::shell
