// The shop file at the next start, once the program has let it go in a state the user
// must hear of: a shop set aside as the program closed (another file had taken its
// place) is announced until seen, and another program's database at the shop's path, or
// a shop of an earlier version whose upgrade fails, is refused by name and left as it
// was.

#include "app/root/pallimora_app.h"
#include "app/root/set_aside_notice_card.h"
#include "app/root/set_aside_notices.h"
#include "data/local/open_shop_database.h"
#include "data/repositories/settings/users_repository.h"
#include "l10n/app_localizations.h"
#include "runtime/router/go_router_provider.h"
#include "support/earlier_shop_file.h"
#include "support/outside_sql.h"
#include "support/shop_db.h"
#include "support/ui_test_support.h"
#include "started_program.h"
#include "ui/error_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

namespace korvi::app {
namespace {

using korvi::test::await;
using korvi::test::waitUntil;

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program started and stopped on a fresh home folder, as the window does: the
// root view goes first, then the container, which closes the shop.
class ShopSetAsideAnnouncedTest : public test::StartedProgram
{
protected:
    SetAsideNoticeCard *notice() const { return root->setAsideNotices()->openCard(); }
    ui::ErrorState *refusal() const { return root->findChild<ui::ErrorState *>(QStringLiteral("shopFileRefusal")); }

    // Another program's database, with a table and a row of its own.
    static void makeOtherDatabase(const QString &path)
    {
        korvi::test::runOutside(path, "CREATE TABLE clients (nom TEXT); INSERT INTO clients VALUES ('Rova');");
    }

    korvi::test::TempEnv env;
    QString shopFile = data::shopDatabasePath(QStringLiteral("pallimora"));
};

TEST_F(ShopSetAsideAnnouncedTest, AShopSetAsideAtTheCloseIsAnnouncedAtTheNextStartUntilSeen)
{
    start();
    await(container->usersRepositoryProvider()->createUser(QStringLiteral("Patron"), QStringLiteral("1234"),
                                                           QStringLiteral("admin")));
    EXPECT_EQ(notice(), nullptr);
    const QString other = env.filePath(QStringLiteral("autre.sqlite"));
    makeOtherDatabase(other);
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(shopFile).constData()), 0);
    stop();

    const QStringList copies
        = QFileInfo(shopFile).dir().entryList({QStringLiteral("pallimora copie du *.sqlite")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    const QString copy = QFileInfo(shopFile).dir().filePath(copies.first());
    EXPECT_EQ(korvi::test::rowsInFile(copy, "users"), 1);

    start();
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->isVisible());
    EXPECT_TRUE(notice()->messageLabel()->text().contains(QDir::toNativeSeparators(copy)))
        << notice()->messageLabel()->text().toStdString();
    EXPECT_TRUE(notice()->messageLabel()->text().contains(QStringLiteral("« pallimora.sqlite »")));
    ui::test::grabForLooking(root.get(), QStringLiteral("shop_set_aside_notice"));
    // Neither a key pressed out of habit nor a close of the program drops it.
    QTest::keyClick(notice(), Qt::Key_Escape);
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->isVisible());
    start();
    ASSERT_NE(notice(), nullptr);

    // Seen: it goes, and does not come back.
    QTest::mouseClick(notice()->seenButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([this] { return notice() == nullptr; }));
    start();
    QTest::qWait(50);
    EXPECT_EQ(notice(), nullptr);
}

// A file at the shop's path that cannot be opened as the shop.
struct RefusedFile
{
    const char *name;
    int shopVersion;  // a shop of that version is made first, as that version left it; 0 for none
    const char *sql;  // then run on the file by another program
    bool notUpgraded; // a shop whose upgrade fails, not another program's file
};

void PrintTo(const RefusedFile &c, std::ostream *out)
{
    *out << c.name;
}

class ShopFileRefusedAtStartTest
    : public ShopSetAsideAnnouncedTest
    , public ::testing::WithParamInterface<RefusedFile>
{
};

TEST_P(ShopFileRefusedAtStartTest, TheFileIsNamedAndLeftAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(shopFile).absolutePath()));
    if (GetParam().shopVersion > 0)
        korvi::test::makeEarlierShopFile(shopFile, GetParam().shopVersion);
    korvi::test::runOutside(shopFile, GetParam().sql);
    const QByteArray before = bytesOf(shopFile);

    start();
    ASSERT_NE(refusal(), nullptr);
    EXPECT_TRUE(refusal()->isVisible());
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    EXPECT_EQ(refusal()->titleLabel()->text(),
              GetParam().notUpgraded ? texts.shopUpgradeFailedTitle() : texts.shopFileForeignTitle());
    EXPECT_TRUE(refusal()->messageLabel()->text().contains(QDir::toNativeSeparators(shopFile)))
        << refusal()->messageLabel()->text().toStdString();
    ui::test::grabForLooking(root.get(), QStringLiteral("shop_file_refusal_") + QLatin1String(GetParam().name));
    stop();
    EXPECT_EQ(bytesOf(shopFile), before);
    for (const char *companion : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(shopFile + QLatin1String(companion))) << companion << " left beside the file";

    // Put elsewhere, the file leaves the place to a new shop, at the press of the button.
    start();
    ASSERT_NE(refusal(), nullptr);
    ASSERT_TRUE(QFile::rename(shopFile, env.filePath(QStringLiteral("autre.sqlite"))));
    QTest::mouseClick(refusal()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] {
        return !refusal()->isVisible() && goRouterProvider(*container).location() == QStringLiteral("/welcome");
    }));
    EXPECT_EQ(bytesOf(env.filePath(QStringLiteral("autre.sqlite"))), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShopFileRefusedAtStartTest,
    ::testing::Values(
        RefusedFile{"AnotherProgramsDatabase", 0,
                    "CREATE TABLE clients (nom TEXT); INSERT INTO clients VALUES ('Rova');", false},
        // A shop's table names and a version, not a shop's columns.
        RefusedFile{"AnotherProgramsUsersAndSettings", 0,
                    "CREATE TABLE users (id INTEGER PRIMARY KEY, login TEXT, pw TEXT);"
                    "CREATE TABLE settings (k TEXT, v TEXT);"
                    "INSERT INTO users VALUES (1, 'rova', 'secret'); INSERT INTO settings VALUES ('theme', 'dark');"
                    "PRAGMA user_version = 5;",
                    false},
        // A shop of version 6 whose own trigger refuses the categories of version 7.
        RefusedFile{"AShopWhoseUpgradeFails", 6,
                    "CREATE TRIGGER no_new_category BEFORE INSERT ON categories BEGIN SELECT RAISE(ABORT, 'fermé'); "
                    "END;",
                    true}),
    [](const ::testing::TestParamInfo<RefusedFile> &tested) { return std::string(tested.param.name); });

} // namespace
} // namespace korvi::app
