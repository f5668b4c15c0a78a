#pragma once

#include "runtime/container/auth_state.h"
#include "core/account/account_state.h"
#include "data/local/tables/settings_table.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace korvi::shell {

// One row of the More menu: its title and subtitle, its icon (a vector icon tinted in
// the accent colour, or an emoji) on a tile of its own colour, and where a tap leads:
// the route it pushes, or none for the shop switcher.
struct MoreEntry
{
    QString key; // the row's object name: "more-<key>"
    QString title;
    QString subtitle;
    QByteArray svg;
    QString emoji;
    QColor accent;
    QColor tile;
    std::optional<QString> route;
};

// What the More menu shows, from the signed-in user, the shop's settings row and the
// account.
struct MoreView
{
    QString userName;
    QString initials;
    QString roleText;
    QString shopName;
    QList<MoreEntry> shopEntries;
    QList<MoreEntry> toolEntries;
    bool canEditProfile = false; // the pencil of the profile card, for administrators
};

// "Ma boutique": the shop switcher (administrators whose account has two shops awake
// or more), stock, inventory (administrators), expenses, customers, deliveries,
// invoices and sales history.
QList<MoreEntry> moreShopEntries(bool isAdmin, const core::AccountState &account, const QString &shopName);

// "Pour aller plus loin", administrators only: publicity, profit simulator, coaching,
// settings. Empty for a cashier.
QList<MoreEntry> moreToolEntries(bool isAdmin);

// The shop name of the settings row; "Korvi+" while the row is missing or unnamed.
QString moreShopName(const std::optional<data::Setting> &settings);

MoreView buildMoreView(const app::AuthState &auth, const std::optional<data::Setting> &settings,
                       const core::AccountState &account);

} // namespace korvi::shell
