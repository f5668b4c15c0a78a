#pragma once

#include <QString>

namespace korvi::core {

// The program's version text, shared by the whole run (the More menu, the settings,
// the sign-in frame and the backup file show or record it).
class AppVersion
{
public:
    AppVersion() = delete;

    // The text shown while the version is unknown.
    static QString unknown();

    // "—" until load() ran, then the build's version ("—" when the build has none).
    static QString current();

    // Takes the version of this build. Never fails.
    static void load();

    // The text to show for a raw version: the trimmed text, or "—" when it is empty.
    static QString displayText(const QString &rawVersion);
};

} // namespace korvi::core
