/*
 * Checks backup file names, built as korvi-, a slug of the shop name, -sauvegarde-, a stamp of the
 * local time, and .json.
 */
#include "core/appinfo/backup_file_name.h"

#include <gtest/gtest.h>

using korvi::core::backupFileName;
using korvi::core::backupStamp;

TEST(BackupFileName, StampIsTheLocalTimeOnTwoDigitParts)
{
    // Single-digit month, day, hour, minute and second are zero-padded into the yyyyMMdd-HHmmss
    // form.
    const QDateTime time(QDate(2024, 3, 7), QTime(9, 5, 2));
    EXPECT_EQ(backupStamp(time), QStringLiteral("20240307-090502"));
}

TEST(BackupFileName, SlugOfTheShopName)
{
    const QString stamp = QStringLiteral("20240307-090502");
    // The slug is lower-cased, and the accented letters folded here become plain ones. Each run of
    // other characters becomes one dash, and dashes are trimmed at both ends. Letters it does not
    // fold, such as ì and Ò, and emoji count as separators. An empty slug drops its part along
    // with its dash.
    const struct
    {
        const char *shopName;
        const char *fileName;
    } cases[] = {
        {"Épicerie du Coin", "korvi-epicerie-du-coin-sauvegarde-20240307-090502.json"},
        {"  Chez Nàïvö & Fils !! ", "korvi-chez-naivo-fils-sauvegarde-20240307-090502.json"},
        {"Ça Ñoño ÿ", "korvi-ca-nono-y-sauvegarde-20240307-090502.json"},
        {"Lìbrairie Òr", "korvi-l-brairie-r-sauvegarde-20240307-090502.json"},
        {"***  ", "korvi-sauvegarde-20240307-090502.json"},
        {"", "korvi-sauvegarde-20240307-090502.json"},
        {"Boutique 😀 2", "korvi-boutique-2-sauvegarde-20240307-090502.json"},
        // 40 letters: the first 30 are kept.
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmn",
         "korvi-abcdefghijklmnopqrstuvwxyzabcd-sauvegarde-20240307-090502.json"},
        // The 30th character is a "-": it goes with the cut.
        {"abcdefghijklmnopqrstuvwxyzabc defgh",
         "korvi-abcdefghijklmnopqrstuvwxyzabc-sauvegarde-20240307-090502.json"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(backupFileName(QString::fromUtf8(c.shopName), stamp), QString::fromUtf8(c.fileName))
            << c.shopName;
    }
    // A null name gives the same result as an empty one.
    EXPECT_EQ(backupFileName(QString(), stamp), QStringLiteral("korvi-sauvegarde-20240307-090502.json"));
}
