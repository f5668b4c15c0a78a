#include "runtime/router/redirect_rules.h"

namespace korvi::app {

const QStringList &adminOnlyPaths()
{
    // Reached from the administrator's sidebar entries, the settings screen, the
    // dashboard and the administrator's part of the More menu only. Two of them
    // ("/settings/users", "/settings/loyalty") have no refusal of their own.
    static const QStringList paths{
        QStringLiteral("/home"),          QStringLiteral("/reports"),          QStringLiteral("/reports-page"),
        QStringLiteral("/reports/products"), QStringLiteral("/coaching"),     QStringLiteral("/settings"),
        QStringLiteral("/settings/users"), QStringLiteral("/settings/shops"), QStringLiteral("/settings/loyalty"),
        QStringLiteral("/inventory"),     QStringLiteral("/profit-simulator"), QStringLiteral("/publicity"),
        QStringLiteral("/products/import"),
    };
    return paths;
}

std::optional<QString> resolveRedirect(bool signedIn, bool firstRun, bool isAdmin, const QString &path)
{
    if (!signedIn) {
        if (path == QLatin1String("/sign-in") || path == QLatin1String("/sign-up"))
            return std::nullopt;
        if (firstRun && path == QLatin1String("/setup"))
            return std::nullopt;
        if (!firstRun && path.startsWith(QLatin1String("/pin-recovery")))
            return std::nullopt;
        const QString entry = firstRun ? QStringLiteral("/welcome") : QStringLiteral("/login");
        if (path == entry)
            return std::nullopt;
        return entry;
    }
    if (path == QLatin1String("/setup") || path == QLatin1String("/welcome") || path == QLatin1String("/login"))
        return isAdmin ? QStringLiteral("/home") : QStringLiteral("/cashier");
    if (!isAdmin && adminOnlyPaths().contains(path))
        return QStringLiteral("/cashier");
    return std::nullopt;
}

} // namespace korvi::app
