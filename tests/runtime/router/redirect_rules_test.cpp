/*
 * Checks the router's pieces one by one: the redirect decision for each sign-in, first-run and
 * role situation, the guard on administrator-only paths, matching of path patterns with decoded
 * parameters and query values, and the route table's lookup and screen replacement. The redirect
 * cases are a data table run through resolveRedirect, so a new situation is covered by adding a
 * row. The route tests build their objects directly, with no container or window.
 */
#include "runtime/router/redirect_rules.h"
#include "runtime/router/route_match.h"
#include "runtime/router/route_table.h"

#include <gtest/gtest.h>

namespace korvi::app {
namespace {

using namespace Qt::StringLiterals;

// One row of the redirect table; who is only a label printed when the row fails.
struct RedirectCase
{
    const char *who;
    bool signedIn;
    bool firstRun;
    bool isAdmin;
    const char *path;
    const char *expected; // nullptr: stay
};

// Named flags keep the table's columns readable; kKnown is false because it marks a shop already
// set up, that is no first run.
constexpr bool kIn = true, kOut = false, kFirst = true, kKnown = false, kAdmin = true, kCashier = false;

// Rows are grouped by situation; a path in a group without a row of its own is not checked here.
const RedirectCase kCases[] = {
    // Nobody signed in, first run.
    {"out, first run", kOut, kFirst, kCashier, "/login", "/welcome"},
    {"out, first run", kOut, kFirst, kCashier, "/setup", nullptr},
    {"out, first run", kOut, kFirst, kCashier, "/pin-recovery/x", "/welcome"},
    {"out, first run", kOut, kFirst, kCashier, "/sign-in", nullptr},
    {"out, first run", kOut, kFirst, kCashier, "/sign-up", nullptr},
    {"out, first run", kOut, kFirst, kCashier, "/welcome", nullptr},
    {"out, first run", kOut, kFirst, kCashier, "/home", "/welcome"},
    // Nobody signed in, shop set up.
    {"out", kOut, kKnown, kCashier, "/login", nullptr},
    {"out", kOut, kKnown, kCashier, "/setup", "/login"},
    {"out", kOut, kKnown, kCashier, "/pin-recovery/x", nullptr},
    {"out", kOut, kKnown, kCashier, "/sign-in", nullptr},
    {"out", kOut, kKnown, kCashier, "/welcome", "/login"},
    {"out", kOut, kKnown, kCashier, "/cashier", "/login"},
    // Signed in.
    {"cashier", kIn, kKnown, kCashier, "/login", "/cashier"},
    {"cashier", kIn, kKnown, kCashier, "/setup", "/cashier"},
    {"admin", kIn, kKnown, kAdmin, "/welcome", "/home"},
    {"admin", kIn, kFirst, kAdmin, "/login", "/home"},
    {"admin", kIn, kKnown, kAdmin, "/sign-up", nullptr},
    {"cashier", kIn, kKnown, kCashier, "/sign-up", nullptr},
    {"admin", kIn, kKnown, kAdmin, "/settings", nullptr},
    {"admin", kIn, kKnown, kAdmin, "/settings/users", nullptr},
    {"cashier", kIn, kKnown, kCashier, "/cashier", nullptr},
    {"cashier", kIn, kKnown, kCashier, "/stock", nullptr},
    {"cashier", kIn, kKnown, kCashier, "/customers/42", nullptr},
    // Administrator-only paths no control of a cashier leads to.
    {"cashier", kIn, kKnown, kCashier, "/settings", "/cashier"},
    {"cashier", kIn, kKnown, kCashier, "/settings/users", "/cashier"},
    {"cashier", kIn, kKnown, kCashier, "/settings/loyalty", "/cashier"},
    {"cashier", kIn, kKnown, kCashier, "/home", "/cashier"},
    {"cashier", kIn, kKnown, kCashier, "/reports-page", "/cashier"},
    {"cashier", kIn, kKnown, kCashier, "/inventory", "/cashier"},
};

TEST(RedirectRulesTest, FirstMatchingRuleWins)
{
    // EXPECT rather than ASSERT, so every row is checked and each failure names its row by who and
    // path.
    for (const RedirectCase &c : kCases) {
        const std::optional<QString> target =
            resolveRedirect(c.signedIn, c.firstRun, c.isAdmin, QString::fromLatin1(c.path));
        // A null expected path becomes std::nullopt, the result that means staying on the path.
        const std::optional<QString> expected =
            c.expected ? std::optional<QString>(QString::fromLatin1(c.expected)) : std::nullopt;
        EXPECT_EQ(target, expected) << c.who << " at " << c.path;
    }
}

TEST(RedirectRulesTest, EveryGuardedPathIsOpenToAnAdministratorAndClosedToACashier)
{
    // Driven by adminOnlyPaths(), so any path added to that list is checked for both roles without
    // a new table row.
    for (const QString &path : adminOnlyPaths()) {
        // Arguments are signed in, not a first run, and administrator.
        EXPECT_EQ(resolveRedirect(true, false, true, path), std::nullopt) << path.toStdString();
        EXPECT_EQ(resolveRedirect(true, false, false, path), QStringLiteral("/cashier")) << path.toStdString();
    }
}

TEST(RouteMatchTest, PatternsMatchWholeSegmentsAndDecodeParameters)
{
    using Parameters = QHash<QString, QString>;
    // Parameters are percent-decoded: "a%20b" yields "a b".
    EXPECT_EQ(RouteMatch::matchPattern(u"/customers/:id"_s, u"/customers/a%20b"_s),
              (Parameters{{u"id"_s, u"a b"_s}}));
    // A parameter needs a non-empty segment, so a missing segment and a trailing slash both fail.
    EXPECT_EQ(RouteMatch::matchPattern(u"/customers/:id"_s, u"/customers"_s), std::nullopt);
    EXPECT_EQ(RouteMatch::matchPattern(u"/customers/:id"_s, u"/customers/"_s), std::nullopt);
    // A pattern is not a prefix match: the extra segment "entry" makes it fail.
    EXPECT_EQ(RouteMatch::matchPattern(u"/stock"_s, u"/stock/entry"_s), std::nullopt);
    // A match without parameters gives an empty hash, which is distinct from std::nullopt for no
    // match.
    EXPECT_EQ(RouteMatch::matchPattern(u"/stock"_s, u"/stock"_s), Parameters{});

    // Built from the full location with its query; path() drops the query, and "%40" decodes to
    // "@".
    const RouteMatch match(u"/sign-in?email=a%40b.mg&x="_s, u"/sign-in"_s, {});
    EXPECT_EQ(match.path(), u"/sign-in"_s);
    EXPECT_EQ(match.queryParameter(u"email"_s), u"a@b.mg"_s);
    // A key present with no value gives an empty string, while an absent key gives std::nullopt.
    EXPECT_EQ(match.queryParameter(u"x"_s), QString());
    EXPECT_EQ(match.queryParameter(u"source"_s), std::nullopt);
}

TEST(RouteTableTest, AScreenIsReplacedByPatternAndAnUnknownPatternIsRefused)
{
    RouteTable table;
    table.addRoute({u"/a"_s, PageKind::Standard, RouteFrame::None, nullptr});
    // A section gets an index in sections(), which find reports as section 0; a plain route
    // reports -1.
    table.addSection({u"/b"_s, PageKind::Standard, RouteFrame::None, nullptr});
    table.setScreen(u"/b"_s, [](const RouteContext &) { return nullptr; });
    EXPECT_TRUE(table.sections()[0].screen);
    // setScreen finds its target by pattern and throws std::invalid_argument for a pattern that
    // was never added.
    EXPECT_THROW(table.setScreen(u"/c"_s, nullptr), std::invalid_argument);
    EXPECT_EQ(table.find(u"/b"_s)->section, 0);
    EXPECT_EQ(table.find(u"/a"_s)->section, -1);
    EXPECT_FALSE(table.find(u"/c"_s));
}

} // namespace
} // namespace korvi::app
