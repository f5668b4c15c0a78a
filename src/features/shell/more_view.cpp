/*
 * Turns the signed-in user, the shop's settings row and the account into the plain MoreView data
 * that MoreMenuScreen draws, without creating widgets. buildMoreView() is the entry point: it
 * fills in the name, initials, role and shop name, then both entry lists. One flag from auth,
 * isAdmin, decides the role text, the extra shop entries, the whole tool list and the profile
 * pencil. Every entry is made by withIcon() or withEmoji(), which share the violet defaults.
 */
#include "features/shell/more_view.h"

#include "features/common/header/user_initials.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icons.h"

namespace korvi::shell {

using namespace Qt::StringLiterals;

namespace {

// The default accent and tile colours, used by every emoji entry and by icon entries that pass no
// colours of their own.
const QColor kViolet(0x6D, 0x28, 0xD9);
const QColor kVioletTile(0xF1, 0xEC, 0xFB);

// An icon entry gets its icon with a stroke width of 1.9 and no emoji, and it always has a route.
MoreEntry withIcon(const QString &key, const QString &title, const QString &subtitle, const char *icon,
                   const QString &route, QColor accent = kViolet, QColor tile = kVioletTile)
{
    return MoreEntry{key, title, subtitle, ui::icons::withStroke(icon, 1.9), {}, accent, tile, route};
}

// An emoji entry has no vector icon; its route may be nullopt, which is how the switch-shop row
// makes MoreMenuScreen::open() show the switcher.
MoreEntry withEmoji(const QString &key, const QString &title, const QString &subtitle, const QString &emoji,
                    std::optional<QString> route)
{
    return MoreEntry{key, title, subtitle, {}, emoji, kViolet, kVioletTile, std::move(route)};
}

} // namespace

QList<MoreEntry> moreShopEntries(bool isAdmin, const core::AccountState &account, const QString &shopName)
{
    const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
    QList<MoreEntry> entries;
    // The switcher row needs both an administrator and at least two awake shops. Its subtitle is
    // the active shop's name, or the settings shop name when the account has no active shop.
    if (isAdmin && account.awakeShops().size() >= 2) {
        const std::optional<core::ShopEntry> active = account.activeShop();
        entries.append(withEmoji(u"switch-shop"_s, t.moreSwitchShop(), active ? active->name : shopName, u"🏪"_s,
                                 std::nullopt));
    }
    // Counting the rows: a cashier gets six, and an administrator gets seven, or eight with the
    // switcher.
    entries.append(withIcon(u"stock"_s, t.moreStock(), t.moreStockSubtitle(), ui::icons::cube, u"/stock"_s));
    if (isAdmin) {
        entries.append(withIcon(u"inventory"_s, t.moreInventory(), t.moreInventorySubtitle(), ui::icons::tickBox,
                                u"/inventory"_s, ui::colors::inventoryIndigo, ui::colors::inventoryTint));
    }
    entries.append(withIcon(u"expenses"_s, t.moreExpenses(), t.moreExpensesSubtitle(), ui::icons::card, u"/expenses"_s,
                            ui::colors::watchOrange, ui::colors::watchTint));
    entries.append(withEmoji(u"customers"_s, t.moreCustomers(), t.moreCustomersSubtitle(), u"🤝"_s, u"/customers"_s));
    entries.append(withEmoji(u"deliveries"_s, t.moreDeliveries(), t.moreDeliveriesSubtitle(), u"🚚"_s,
                             u"/deliveries"_s));
    entries.append(withEmoji(u"invoices"_s, t.moreInvoices(), t.moreInvoicesSubtitle(), u"🧾"_s, u"/invoices"_s));
    entries.append(withIcon(u"history"_s, t.moreHistory(), t.moreHistorySubtitle(), ui::icons::history, u"/history"_s,
                            ui::colors::successText, ui::colors::goodTint));
    return entries;
}

QList<MoreEntry> moreToolEntries(bool isAdmin)
{
    // An empty list makes the screen leave out the tools section.
    if (!isAdmin)
        return {};
    const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
    return {
        withEmoji(u"publicity"_s, t.morePublicity(), t.morePublicitySubtitle(), u"📣"_s, u"/publicity"_s),
        withEmoji(u"profit-simulator"_s, t.moreProfitSimulator(), t.moreProfitSimulatorSubtitle(), u"📈"_s,
                  u"/profit-simulator"_s),
        withEmoji(u"coaching"_s, t.moreCoaching(), t.moreCoachingSubtitle(), u"💡"_s, u"/coaching"_s),
        withIcon(u"settings"_s, t.moreSettings(), t.moreSettingsSubtitle(), ui::icons::gear, u"/settings"_s),
    };
}

QString moreShopName(const std::optional<data::Setting> &settings)
{
    // A name of only spaces counts as missing; otherwise the name is returned untrimmed.
    if (!settings || settings->shopName.trimmed().isEmpty())
        return l10n::AppLocalizations::of().brandName();
    return settings->shopName;
}

MoreView buildMoreView(const app::AuthState &auth, const std::optional<data::Setting> &settings,
                       const core::AccountState &account)
{
    const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
    const bool isAdmin = auth.isAdmin();
    MoreView view;
    // With no user the name is empty, and userInitials() is given "?" to use for it.
    view.userName = auth.user ? auth.user->name : QString();
    view.initials = common::userInitials(view.userName, u"?"_s);
    view.roleText = isAdmin ? t.roleAdmin() : t.roleCashier();
    // The shop name must be worked out before the entries, because moreShopEntries() uses it as
    // the switcher's fallback subtitle.
    view.shopName = moreShopName(settings);
    view.shopEntries = moreShopEntries(isAdmin, account, view.shopName);
    view.toolEntries = moreToolEntries(isAdmin);
    view.canEditProfile = isAdmin;
    return view;
}

} // namespace korvi::shell
