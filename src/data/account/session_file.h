#pragma once

#include "data/account/backend_session.h"

#include <QString>
#include <optional>

namespace korvi::data {

// The file that keeps the cloud session across restarts. It holds the refresh token, so
// it is readable and writable by its owner only, and replaced in one step (a new file
// renamed over the old one), never left half written.
class SessionFile
{
public:
    explicit SessionFile(QString path);

    // The application-support folder's "cloud_session.json".
    static QString defaultPath();

    const QString &path() const { return m_path; }

    // The stored session, or none when there is no file or it cannot be used.
    std::optional<BackendSession> read() const;
    // Replaces the stored session; false when it could not be written.
    bool write(const BackendSession &session) const;
    // Forgets the stored session; false when the file stays.
    bool remove() const;

private:
    QString m_path;
};

} // namespace korvi::data
