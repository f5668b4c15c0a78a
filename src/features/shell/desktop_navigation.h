#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <optional>

// Which sections a role reaches in the desktop frame, where each one leads, which one
// a location highlights and what the function keys open.
namespace korvi::shell {

// One entry of the sidebar: its section key and either its index in the router's
// shell of sections or the path of a section outside the shell.
struct NavigationItem
{
    QString id;
    std::optional<int> branchIndex;
    std::optional<QString> route;

    friend bool operator==(const NavigationItem &, const NavigationItem &) = default;
};

// The upper entries: home (administrators), till, services, products, stock, reports
// (administrators).
QList<NavigationItem> desktopPrimaryNavForRole(bool isAdmin);
// The lower entries: sales history, expenses, coaching (administrators), more.
QList<NavigationItem> desktopSecondaryNavForRole(bool isAdmin);

// The path of a section key; "/home" for a key the frame does not know.
QString desktopPathForId(const QString &id);

// The section a location highlights, by its path alone (the query is ignored), or
// none for any other path, a deeper one included.
std::optional<QString> desktopSectionForLocation(const QString &location);

// The label of a section key in the sidebar; the key itself for an unknown one.
QString desktopNavLabel(const QString &id);

// A function key and the section it opens.
struct NavigationShortcut
{
    QKeySequence key;
    QString id;
};

// F1 home, F2 till, F3 products, F4 stock, F5 reports, in that order.
QList<NavigationShortcut> desktopShortcuts();

// The shortcuts a role has: those whose section is among its upper entries.
QList<NavigationShortcut> desktopShortcutsForRole(bool isAdmin);

} // namespace korvi::shell
