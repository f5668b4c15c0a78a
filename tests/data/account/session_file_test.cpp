/*
 * Tests SessionFile, which keeps a BackendSession as JSON on disk. Reading an absent file gives no
 * session, writing leaves a file only its owner may read and write, and replacing a session leaves
 * that one file in the folder. Removing works even when nothing is left to remove, and a read
 * narrows the rights of a file opened to others. Contents that are not a complete session read as
 * no session.
 */
#include "data/account/session_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korvi::data {
namespace {

// The only rights a session file may end with: read and write for its owner, nothing for group or
// others.
constexpr QFileDevice::Permissions kOwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QFileDevice::Permissions ownerGroupOther(const QString &path)
{
    // ReadUser and the like mirror the owner's rights for the running user: leave them out.
    return QFile::permissions(path)
        & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
           | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
           | QFileDevice::ExeOther);
}

// Sessions built here differ only by their refresh token, so a second write can be told from the
// first.
BackendSession sampleSession(const QString &refresh)
{
    return BackendSession{QStringLiteral("access.token.x"), refresh, 1'700'000'000'000, 3600,
                          QStringLiteral("0b0e9a47-0000-4000-8000-000000000001"), QStringLiteral("soa@exemple.mg")};
}

TEST(SessionFileTest, KeepsTheSessionInAFileOnlyItsOwnerCanRead)
{
    QTemporaryDir dir;
    // The parent folder does not exist yet, so the write has to create it.
    const SessionFile file(dir.filePath(QStringLiteral("folder/cloud_session.json")));
    EXPECT_EQ(file.read(), std::nullopt);

    ASSERT_TRUE(file.write(sampleSession(QStringLiteral("refresh-1"))));
    EXPECT_EQ(ownerGroupOther(file.path()), kOwnerReadWrite);
    EXPECT_EQ(file.read(), sampleSession(QStringLiteral("refresh-1")));

    // Replaced in one step: the file keeps its rights and leaves no temporary file behind.
    BackendSession second = sampleSession(QStringLiteral("refresh-2"));
    // The email is optional; clearing it checks that a session without one comes back the same.
    second.email.reset();
    ASSERT_TRUE(file.write(second));
    EXPECT_EQ(file.read(), second);
    EXPECT_EQ(ownerGroupOther(file.path()), kOwnerReadWrite);
    // Only the session file is listed, so nothing used while replacing it is left beside it.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("folder"))).entryList(QDir::Files),
              QStringList{QStringLiteral("cloud_session.json")});

    EXPECT_TRUE(file.remove());
    EXPECT_FALSE(QFile::exists(file.path()));
    EXPECT_EQ(file.read(), std::nullopt);
    // Removing an already absent file still reports success.
    EXPECT_TRUE(file.remove());
}

TEST(SessionFileTest, AFileOpenToOthersIsClosedToThemWhenRead)
{
    QTemporaryDir dir;
    const SessionFile file(dir.filePath(QStringLiteral("cloud_session.json")));
    ASSERT_TRUE(file.write(sampleSession(QStringLiteral("refresh-1"))));
    // Opens the file to group and others for reading, as another program could.
    QFile::setPermissions(file.path(), kOwnerReadWrite | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_TRUE(file.read().has_value());
    // The read itself set the rights back to owner read and write only.
    EXPECT_EQ(ownerGroupOther(file.path()), kOwnerReadWrite);
}

TEST(SessionFileTest, AnUnusableFileGivesNoSession)
{
    QTemporaryDir dir;
    const SessionFile file(dir.filePath(QStringLiteral("cloud_session.json")));
    // Each content fails a different way: empty, not JSON, a list, an empty refresh token, the
    // expiry as a string, and no user_id.
    const QByteArray contents[] = {
        "",
        "not json",
        "[]",
        R"({"access_token": "a", "refresh_token": "", "expires_at_ms": 1, "expires_in": 1, "user_id": "u"})",
        R"({"access_token": "a", "refresh_token": "r", "expires_at_ms": "1", "expires_in": 1, "user_id": "u"})",
        R"({"access_token": "a", "refresh_token": "r", "expires_at_ms": 1, "expires_in": 1})",
    };
    for (const QByteArray &content : contents) {
        QFile out(file.path());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        out.close();
        // Streaming the content names the failing case in the test output.
        EXPECT_EQ(file.read(), std::nullopt) << content.constData();
    }
}

} // namespace
} // namespace korvi::data
