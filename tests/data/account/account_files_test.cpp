#include "data/account/file_account_store.h"
#include "data/account/file_data_owner_store.h"
#include "data/local/prefs/local_text_file.h"
#include "support/shop_db.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace korvi::data {
namespace {

using korvi::test::failureOf;

core::AccountState accountOf(const std::optional<QString> &owner)
{
    core::AccountState state;
    state.ownerAccountId = owner;
    state.shops = {core::ShopEntry{QStringLiteral("s1"), QStringLiteral("Boutique"), QStringLiteral("pallimora"),
                                   QStringLiteral("photos"), false, owner.has_value()}};
    state.activeShopId = QStringLiteral("s1");
    state.legacyImported = true;
    return state;
}

QString read(const QString &name)
{
    return readTextFile(localTextFile(name)).value_or(QStringLiteral("<missing>"));
}

void put(const QString &name, const QByteArray &bytes)
{
    QFile file(localTextFile(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The names of the files of the application-support folder.
QStringList supportFiles()
{
    return QDir(appSupportFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

class AccountFilesTest : public ::testing::Test
{
protected:
    korvi::test::TempEnv env;
    FileAccountStore store;
};

TEST_F(AccountFilesTest, AnAccountWithoutOwnerIsWrittenOnlyAsTheCurrentAccount)
{
    EXPECT_EQ(store.read(), core::AccountState());
    store.write(accountOf(std::nullopt));
    EXPECT_EQ(supportFiles(), QStringList{QStringLiteral("account.json")});
    EXPECT_EQ(store.read(), accountOf(std::nullopt));
    EXPECT_TRUE(read(QStringLiteral("account.json")).startsWith(QStringLiteral(R"({"ownerAccountId":null,)")));
}

TEST_F(AccountFilesTest, AnAccountWithAnOwnerAlsoKeepsTheOwnersCopy)
{
    // "ab" encodes as "YWI=": the padding is dropped from the name.
    const QString owner = QStringLiteral("ab");
    EXPECT_EQ(FileAccountStore::ownerFileName(owner), QStringLiteral("account-YWI.json"));
    EXPECT_EQ(FileAccountStore::ownerFileName(QStringLiteral("é?")), QStringLiteral("account-w6k_.json"));

    store.write(accountOf(owner));
    EXPECT_EQ(supportFiles(), (QStringList{QStringLiteral("account-YWI.json"), QStringLiteral("account.json")}));
    EXPECT_EQ(store.readForOwner(owner), accountOf(owner));
    EXPECT_EQ(store.read(), accountOf(owner));
    EXPECT_EQ(store.readForOwner(QStringLiteral("someone else")), core::AccountState());

    // Replacing the account leaves no half-written or temporary file behind.
    core::AccountState next = accountOf(owner);
    next.shops[0].name = QStringLiteral("Renommée");
    store.write(next);
    EXPECT_EQ(store.read(), next);
    EXPECT_EQ(supportFiles(), (QStringList{QStringLiteral("account-YWI.json"), QStringLiteral("account.json")}));
}

TEST_F(AccountFilesTest, AnUnreadableAccountFileIsKeptAsideAndReadsAsEmpty)
{
    for (const QByteArray &damaged : {QByteArray("{\"shops\": [tronqué"), QByteArray("[1, 2]"), QByteArray("\xff\xfe"),
                                      QByteArray()}) {
        put(QStringLiteral("account.json"), damaged);
        EXPECT_EQ(store.read(), core::AccountState()) << damaged.toStdString();
        EXPECT_FALSE(QFile::exists(localTextFile(QStringLiteral("account.json"))));
    }
    // Every damaged file is still there, under a name of its own.
    const QStringList files = supportFiles();
    ASSERT_EQ(files.size(), 4);
    for (const QString &file : files)
        EXPECT_TRUE(file.startsWith(QStringLiteral("account.json.illisible-"))) << file.toStdString();

    store.write(accountOf(std::nullopt));
    EXPECT_EQ(store.read(), accountOf(std::nullopt));
}

TEST_F(AccountFilesTest, AWriteThatCannotReachTheDiskFails)
{
    QDir(appSupportFolder()).mkpath(QStringLiteral("account.json")); // a folder in the way
    EXPECT_NE(failureOf([this] { store.write(accountOf(std::nullopt)); }), "");
}

TEST_F(AccountFilesTest, DataOwnerFilesAreOnePerDatabase)
{
    EXPECT_EQ(FileDataOwnerStore::fileNameFor(QString()), QStringLiteral("data_owner"));
    EXPECT_EQ(FileDataOwnerStore::fileNameFor(QStringLiteral("pallimora")), QStringLiteral("data_owner"));
    EXPECT_EQ(FileDataOwnerStore::fileNameFor(QStringLiteral("pallimora-x1")), QStringLiteral("data_owner-pallimora-x1"));

    FileDataOwnerStore first;
    FileDataOwnerStore other(QStringLiteral("pallimora-x1"));
    EXPECT_EQ(first.getOwner(), std::nullopt);
    other.setOwner(QStringLiteral("x1"));
    EXPECT_EQ(first.getOwner(), std::nullopt);
    EXPECT_EQ(other.getOwner(), QStringLiteral("x1"));
    EXPECT_EQ(read(QStringLiteral("data_owner-pallimora-x1")), QStringLiteral("x1"));

    put(QStringLiteral("data_owner"), " \n\t ");
    EXPECT_EQ(first.getOwner(), std::nullopt);
    put(QStringLiteral("data_owner"), "  cloud-7\n");
    EXPECT_EQ(FileDataOwnerStore(QStringLiteral("pallimora")).getOwner(), QStringLiteral("cloud-7"));

    // A database name from elsewhere never leads out of the folder.
    EXPECT_NE(failureOf([] { FileDataOwnerStore(QStringLiteral("../x")).setOwner(QStringLiteral("x")); }), "");
}

} // namespace
} // namespace korvi::data
