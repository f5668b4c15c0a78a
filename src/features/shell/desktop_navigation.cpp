/*
 * Holds the desktop navigation tables. One static list maps each section key to its path and
 * label. Role-dependent functions build the sidebar entries, and the function keys are filtered
 * down to the sections among a role's upper entries. Lookups walk the table in order and fall back
 * to "/home" or to the key itself.
 */
#include "features/shell/desktop_navigation.h"

#include <algorithm>

namespace korvi::shell {

using namespace Qt::StringLiterals;

namespace {

// An entry inside the shell carries only a branch index, and one outside it only a route.
NavigationItem inShell(const QString &id, int branchIndex)
{
    return NavigationItem{id, branchIndex, std::nullopt};
}

NavigationItem outside(const QString &id, const QString &route)
{
    return NavigationItem{id, std::nullopt, route};
}

// Plain char16_t pointers keep the table constexpr; a QString is built only when a lookup returns.
struct SectionPath
{
    const char16_t *id;
    const char16_t *path;
    const char16_t *label;
};

// Every key the frame knows, with its path and sidebar label.
constexpr SectionPath kSections[] = {
    {u"home", u"/home", u"Accueil"},
    {u"cashier", u"/cashier", u"Caisse"},
    {u"services", u"/services", u"Services"},
    {u"products", u"/products", u"Produits"},
    {u"reports", u"/reports", u"Rapports"},
    {u"stock", u"/stock", u"Stock"},
    {u"history", u"/history", u"Historique des ventes"},
    {u"expenses", u"/expenses", u"Dépenses"},
    {u"coaching", u"/coaching", u"Coaching"},
    {u"more", u"/more", u"Plus"},
    {u"settings", u"/settings", u"Réglages"},
};

// Linear search that returns null for an unknown key, leaving the fallback to each caller.
const SectionPath *sectionOf(const QString &id)
{
    for (const SectionPath &section : kSections) {
        if (id == QStringView(section.id))
            return &section;
    }
    return nullptr;
}

} // namespace

QList<NavigationItem> desktopPrimaryNavForRole(bool isAdmin)
{
    QList<NavigationItem> items;
    if (isAdmin)
        items.append(inShell(u"home"_s, 0));
    // Branch indices do not follow display order: services is 5, shown between cashier 1 and
    // products 2.
    items.append(inShell(u"cashier"_s, 1));
    items.append(inShell(u"services"_s, 5));
    items.append(inShell(u"products"_s, 2));
    items.append(outside(u"stock"_s, u"/stock"_s));
    if (isAdmin)
        items.append(inShell(u"reports"_s, 3));
    return items;
}

QList<NavigationItem> desktopSecondaryNavForRole(bool isAdmin)
{
    QList<NavigationItem> items{outside(u"history"_s, u"/history"_s), outside(u"expenses"_s, u"/expenses"_s)};
    if (isAdmin)
        items.append(outside(u"coaching"_s, u"/coaching"_s));
    items.append(inShell(u"more"_s, 4));
    return items;
}

QString desktopPathForId(const QString &id)
{
    const SectionPath *section = sectionOf(id);
    return section ? QString::fromUtf16(section->path) : u"/home"_s;
}

std::optional<QString> desktopSectionForLocation(const QString &location)
{
    // Keeps what comes before the first "?": "/stock?tab=2" is looked up as "/stock".
    const QString path = location.section(u'?', 0, 0);
    // This extra path also highlights the reports entry.
    if (path == u"/reports-page")
        return u"reports"_s;
    for (const SectionPath &section : kSections) {
        if (path == QStringView(section.path))
            return QString::fromUtf16(section.id);
    }
    return std::nullopt;
}

QString desktopNavLabel(const QString &id)
{
    const SectionPath *section = sectionOf(id);
    return section ? QString::fromUtf16(section->label) : id;
}

QList<NavigationShortcut> desktopShortcuts()
{
    return {{QKeySequence(Qt::Key_F1), u"home"_s},
            {QKeySequence(Qt::Key_F2), u"cashier"_s},
            {QKeySequence(Qt::Key_F3), u"products"_s},
            {QKeySequence(Qt::Key_F4), u"stock"_s},
            {QKeySequence(Qt::Key_F5), u"reports"_s}};
}

QList<NavigationShortcut> desktopShortcutsForRole(bool isAdmin)
{
    const QList<NavigationItem> primary = desktopPrimaryNavForRole(isAdmin);
    QList<NavigationShortcut> bound;
    for (const NavigationShortcut &shortcut : desktopShortcuts()) {
        // A shortcut stays only if its id is among the role's upper entries. A non-admin has no
        // home or reports, so F1 and F5 are dropped, leaving F2, F3 and F4.
        const bool reachable = std::any_of(primary.begin(), primary.end(),
                                           [&shortcut](const NavigationItem &item) { return item.id == shortcut.id; });
        if (reachable)
            bound.append(shortcut);
    }
    return bound;
}

} // namespace korvi::shell
