/*
 * Checks the pure rules of desktop navigation. They cover which sidebar entries and function keys
 * each role gets, how a section id maps to a path, and how a location maps back to the highlighted
 * section. They also cover the fixed labels, the user's initials and which notification routes
 * count as shell sections. Every case is a value in, value out check with no widgets or router.
 */
#include "features/shell/desktop_navigation.h"
#include "features/common/header/notifications_sheet.h"
#include "features/common/header/user_initials.h"

#include <gtest/gtest.h>

namespace korvi::shell {
namespace {

// Ids in the order the navigation lists them.
QStringList idsOf(const QList<NavigationItem> &items)
{
    QStringList ids;
    for (const NavigationItem &item : items)
        ids.append(item.id);
    return ids;
}

TEST(DesktopNavigation, EachRoleHasItsEntriesAndEachEntryOneWayIn)
{
    EXPECT_EQ(idsOf(desktopPrimaryNavForRole(false)), QStringList({"cashier", "services", "products", "stock"}));
    EXPECT_EQ(idsOf(desktopSecondaryNavForRole(false)), QStringList({"history", "expenses", "more"}));
    EXPECT_EQ(idsOf(desktopPrimaryNavForRole(true)),
              QStringList({"home", "cashier", "services", "products", "stock", "reports"}));
    EXPECT_EQ(idsOf(desktopSecondaryNavForRole(true)), QStringList({"history", "expenses", "coaching", "more"}));

    // A section of the router's shell goes by its index, another by its path; never both.
    const QList<NavigationItem> all = desktopPrimaryNavForRole(true) + desktopSecondaryNavForRole(true);
    for (const NavigationItem &item : all) {
        // Each item reaches its section either through a branch index of the router's shell or
        // through a route, never both. When it has a route, that route must equal
        // `desktopPathForId` for its id.
        EXPECT_NE(item.branchIndex.has_value(), item.route.has_value()) << item.id.toStdString();
        if (item.route) {
            EXPECT_EQ(*item.route, desktopPathForId(item.id)) << item.id.toStdString();
        }
    }
    // The services entry goes by branch index 5 with no route, and the cashier's last secondary
    // entry, more, by branch index 4.
    EXPECT_EQ(desktopPrimaryNavForRole(true)[2], (NavigationItem{"services", 5, std::nullopt}));
    EXPECT_EQ(desktopSecondaryNavForRole(false).back(), (NavigationItem{"more", 4, std::nullopt}));
}

TEST(DesktopNavigation, PathsOfSectionKeys)
{
    // Ids are matched exactly: an unknown id, an empty id and "Cashier" with a capital letter all
    // fall back to /home.
    const std::pair<const char *, const char *> cases[] = {
        {"home", "/home"},         {"cashier", "/cashier"},   {"services", "/services"}, {"products", "/products"},
        {"reports", "/reports"},   {"stock", "/stock"},       {"history", "/history"},   {"expenses", "/expenses"},
        {"coaching", "/coaching"}, {"more", "/more"},         {"settings", "/settings"}, {"customers", "/home"},
        {"", "/home"},             {"Cashier", "/home"},
    };
    for (const auto &[id, path] : cases)
        EXPECT_EQ(desktopPathForId(QString::fromUtf8(id)), QString::fromUtf8(path)) << id;
}

TEST(DesktopNavigation, TheLocationHighlightsASectionOnlyByItsWholePath)
{
    // The query string is ignored ("/stock?filter=low" gives stock), and "/reports-page" also
    // gives reports. A further path segment ("/stock/movements", "/products/new") gives no
    // section, as do "/customers", "/" and an empty location.
    const std::pair<const char *, std::optional<QString>> cases[] = {
        {"/home", "home"},
        {"/reports", "reports"},
        {"/reports-page", "reports"},
        {"/stock?filter=low", "stock"},
        {"/settings", "settings"},
        {"/more", "more"},
        {"/products/new", std::nullopt},
        {"/customers", std::nullopt},
        {"/stock/movements", std::nullopt},
        {"/", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[location, section] : cases)
        EXPECT_EQ(desktopSectionForLocation(QString::fromUtf8(location)), section) << location;
}

TEST(DesktopNavigation, FunctionKeysFollowTheRole)
{
    // Formats each shortcut as "key=id", so one list comparison checks keys, ids and order.
    const auto keysOf = [](bool isAdmin) {
        QStringList keys;
        for (const NavigationShortcut &shortcut : desktopShortcutsForRole(isAdmin))
            keys.append(shortcut.key.toString() + u'=' + shortcut.id);
        return keys;
    };
    EXPECT_EQ(keysOf(false), QStringList({"F2=cashier", "F3=products", "F4=stock"}));
    EXPECT_EQ(keysOf(true), QStringList({"F1=home", "F2=cashier", "F3=products", "F4=stock", "F5=reports"}));
}

TEST(DesktopNavigation, LabelsAreFixedAndAnUnknownKeyShowsItself)
{
    EXPECT_EQ(desktopNavLabel("history"), "Historique des ventes");
    EXPECT_EQ(desktopNavLabel("expenses"), "Dépenses");
    EXPECT_EQ(desktopNavLabel("settings"), "Réglages");
    // An id without a fixed label is shown as the id itself.
    EXPECT_EQ(desktopNavLabel("loyalty"), "loyalty");
}

TEST(UserInitials, TwoWordsAtMostUpperCasedAndAMarkForNoName)
{
    // Each case is name, blank mark, expected result. Words are split on any run of spaces or
    // tabs, only the first two count, and letters are upper-cased. An empty or whitespace-only
    // name gives the blank mark, and an emoji is kept as one character.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"Aina Rakoto", "–", "AR"},
        {"  aina   rakoto  be ", "–", "AR"},
        {"patron", "–", "P"},
        {"élodie\tandry", "–", "ÉA"},
        {"", "–", "–"},
        {"   ", "–", "–"},
        {"", "?", "?"},
        {" \t ", "?", "?"},
        {"😀 Smile", "?", "😀S"},
    };
    for (const auto &[name, blank, expected] : cases)
        EXPECT_EQ(common::userInitials(QString::fromUtf8(name), QString::fromUtf8(blank)), QString::fromUtf8(expected))
            << name;
}

TEST(NotificationRoutes, OnlyTheShellSectionsAreGoneTo)
{
    // Only the cashier, home, products, reports and more sections count, with any query ignored
    // ("/more?x=1"). Services, stock, deeper paths such as "/cashier/extra" and an empty route do
    // not.
    const std::pair<const char *, bool> cases[] = {
        {"/cashier", true},       {"/home", true},           {"/products", true},           {"/reports", true},
        {"/more", true},          {"/more?x=1", true},       {"/services", false},          {"/stock?filter=low", false},
        {"/stock", false},        {"/cash-session/close", false}, {"/cashier/extra", false}, {"", false},
    };
    for (const auto &[route, tab] : cases)
        EXPECT_EQ(common::notificationRouteIsTab(QString::fromUtf8(route)), tab) << route;
}

} // namespace
} // namespace korvi::shell
