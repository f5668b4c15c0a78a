/*
 * Checks that readLegacyBits gives nothing before a shop is set up, and the shop name once
 * SettingsRepository::initShop has stored it. It also checks that a file which is not a readable
 * database fails with a message.
 */
#include "data/account/legacy_bits.h"
#include "data/local/tables/shop_schema.h"
#include "data/repositories/settings/settings_repository.h"
#include "support/shop_db.h"

#include <QFile>
#include <gtest/gtest.h>

namespace korvi::data {
namespace {

using korvi::test::await;

TEST(LegacyBitsTest, TheShopNameComesFromTheSettingsRow)
{
    korvi::test::TempShopDatabase shop;
    // A fresh database has no settings row yet, so the read gives std::nullopt rather than an
    // empty name.
    EXPECT_EQ(await(readLegacyBits(shop.db())), std::nullopt);
    await(SettingsRepository(shop.db()).initShop(QStringLiteral("Chez Lova")));
    EXPECT_EQ(await(readLegacyBits(shop.db())), QStringLiteral("Chez Lova"));
}

TEST(LegacyBitsTest, ADatabaseThatCannotBeReadFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pallimora.sqlite"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writes 4096 bytes of 'x' under the database's name, so the file is there but holds no
    // database the reader can use.
    file.write(QByteArray(4096, 'x'));
    file.close();
    auto db = AppDatabase::open(path, shopSchema());
    EXPECT_NE(korvi::test::failureOf(readLegacyBits(*db)), "");
    // close returns a future; waiting on it lets the connection finish before the temporary folder
    // goes away.
    db->close().waitForFinished();
}

} // namespace
} // namespace korvi::data
