#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace korvi::app {

// The paths (exact, without query) that only an administrator may open and that no
// control of a cashier's screens leads to: the router sends a cashier who reaches one
// to "/cashier", whatever the screen itself would do.
const QStringList &adminOnlyPaths();

// Where to go instead of `path` (the location without its query), or none to stay:
// 1. nobody signed in, "/sign-in" or "/sign-up": stay;
// 2. nobody signed in, first run, "/setup": stay;
// 3. nobody signed in, not a first run, a path under "/pin-recovery": stay;
// 4. nobody signed in, first run: "/welcome" (stay there);
// 5. nobody signed in, not a first run: "/login" (stay there);
// 6. signed in, "/setup", "/welcome" or "/login": "/home" for an administrator,
//    "/cashier" for anyone else;
// 7. signed in, not an administrator, one of adminOnlyPaths(): "/cashier";
// 8. signed in, anything else: stay.
std::optional<QString> resolveRedirect(bool signedIn, bool firstRun, bool isAdmin, const QString &path);

} // namespace korvi::app
