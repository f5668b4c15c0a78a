/*
 * Checks the settings repository against a real settings table. Reads pick the live row updated
 * last, and writes go to every live row while soft-deleted rows stay as they were. Each test seeds
 * rows directly through the table helpers, calls one repository method, then reads rows back by id
 * on the same database worker. Seeded rows are marked synced, so a test can see which writes
 * cleared the flag. The fixture's clock, moved with advance, lets updatedAt be compared with
 * now(). The last test pins the ids derived from a shop id.
 */
#include "support/repository_fixture.h"

#include "data/repositories/settings/argument_error.h"
#include "data/repositories/settings/initial_shop_ids.h"
#include "data/repositories/settings/settings_repository.h"

using namespace korvi::data;
using korvi::test::await;
using korvi::test::awaitValue;
using korvi::test::failureOf;
using korvi::test::valueWhen;

namespace {

// Gives each test a repository on the fixture's database and clock, plus helpers that write and
// read rows without going through the repository.
class SettingsRepositoryTest : public korvi::test::RepositoryFixture
{
protected:
    // Shares the fixture's clock, so the updatedAt values the repository stamps can be compared
    // exactly with now() after advance().
    SettingsRepository repo{db(), clock()};

    // A row written as synchronisation or a restore would, with its own update time.
    Setting insertRow(const QString &id, const QString &shopName, const QDateTime &updatedAt, bool deleted = false)
    {
        // Builds the row by hand rather than through the repository, so the test controls id,
        // updatedAt and deletedAt. isSynced is true so that any later repository write shows up as
        // the flag going back to false.
        SettingsCompanion row = SettingsCompanion::insert(shopName);
        row.id = id;
        row.updatedAt = updatedAt;
        row.isSynced = true;
        if (deleted)
            row.deletedAt = updatedAt;
        // The deleted row gets deletedAt equal to its update time, which keeps it "latest" in
        // update order while still being excluded from live reads.
        return await(db().run([row](SqlConnection &c) { return SettingsTable::insertReturning(c, row); }));
    }
    Setting row(const QString &id)
    {
        // Looks the row up by id whatever its deletion state, so the test can inspect rows the
        // repository would never return as current.
        return await(db().run([id](SqlConnection &c) { return SettingsTable::selectSingle(c, "id = ?", {id}); }));
    }
    // Two live rows, "b" updated last, and a deleted row updated later still.
    void twoLiveRowsAndADeletedOne()
    {
        // The ages are chosen so that update order alone would pick the deleted row (60 seconds
        // old) over "b" (one day) and "a" (two days). A read that ignored deletedAt would
        // therefore return "gone".
        insertRow(QStringLiteral("a"), QStringLiteral("Épicerie Rova"), now().addDays(-2));
        insertRow(QStringLiteral("b"), QStringLiteral("Épicerie Rova (tablette)"), now().addDays(-1));
        insertRow(QStringLiteral("gone"), QStringLiteral("Supprimée"), now().addSecs(-60), true);
    }
};

TEST_F(SettingsRepositoryTest, TheLiveRowUpdatedLastIsTheCurrentOne)
{
    // With an empty table, both the one-shot read and the first value of the live query are empty
    // rather than failing.
    EXPECT_EQ(await(repo.get()), std::nullopt);
    auto live = repo.watch();
    EXPECT_EQ(awaitValue(*live), std::nullopt);

    twoLiveRowsAndADeletedOne();
    // "b" wins over "a" on update time, and "gone", though newer, is skipped because it is
    // deleted.
    EXPECT_EQ(await(repo.get())->id, QStringLiteral("b"));
    // Waits for the live query to emit the new row, since its last value may still be the empty
    // one from before the inserts.
    EXPECT_EQ(valueWhen(*live, [](const auto &s) { return s && s->id == QStringLiteral("b"); })->shopName,
              QStringLiteral("Épicerie Rova (tablette)"));

    // A change of the older row makes it the latest.
    SettingsCompanion touch;
    // Only updatedAt is set on the companion, so this update moves row "a" to now() without
    // changing any other column, putting it ahead of "b" at one day old.
    touch.updatedAt = now();
    await(db().run([touch](SqlConnection &c) { SettingsTable::update(c, touch, "id = 'a'"); }));
    EXPECT_EQ(await(repo.get())->id, QStringLiteral("a"));
    // The live query must follow the change as well, not just the one-shot read.
    valueWhen(*live, [](const auto &s) { return s && s->id == QStringLiteral("a"); });
}

TEST_F(SettingsRepositoryTest, UpdateSettingsWritesTwelveColumnsOnEveryLiveRow)
{
    twoLiveRowsAndADeletedOne();
    // The header is written first, and the clock moves 60 seconds, so the later updateSettings can
    // be shown to leave the header alone while stamping its own time.
    await(repo.updateInvoiceHeader(QStringLiteral("Merci de votre visite")));
    advance(60);

    // Fields left out of the initialiser (the orange number, the address, and others) are expected
    // to be null afterwards on both rows.
    await(repo.updateSettings({.shopName = QStringLiteral("Chez Rova"),
                               .shopPhone = QStringLiteral("034 00 000 00"),
                               .mmMvola = QStringLiteral("034 11 111 11"),
                               .receiptFooter = QStringLiteral("À bientôt"),
                               .defaultLowStockThreshold = 8,
                               .taxRateBp = 2000,
                               .loyaltyTiers = QStringLiteral("[]"),
                               .shopNif = QStringLiteral("NIF 123")}));
    // Both live rows must carry identical values after one call; the loop checks each by id.
    for (const char *id : {"a", "b"}) {
        const Setting s = row(QString::fromUtf8(id));
        EXPECT_EQ(s.shopName, QStringLiteral("Chez Rova")) << id;
        EXPECT_EQ(s.shopPhone, QStringLiteral("034 00 000 00"));
        EXPECT_EQ(s.mmMvola, QStringLiteral("034 11 111 11"));
        EXPECT_EQ(s.mmOrange, std::nullopt);
        EXPECT_EQ(s.receiptFooter, QStringLiteral("À bientôt"));
        EXPECT_EQ(s.defaultLowStockThreshold, 8);
        EXPECT_EQ(s.taxRateBp, 2000);
        EXPECT_EQ(s.loyaltyTiers, QStringLiteral("[]"));
        EXPECT_EQ(s.shopNif, QStringLiteral("NIF 123"));
        EXPECT_EQ(s.shopAddress, std::nullopt);
        EXPECT_EQ(s.invoiceHeader, QStringLiteral("Merci de votre visite")); // not one of the twelve
        // now() is 60 seconds after the header write, so this proves updateSettings stamped the
        // row itself.
        EXPECT_EQ(s.updatedAt, now());
        EXPECT_FALSE(s.isSynced);
    }
    // The deleted row keeps its old name and stays synced, which shows it was not written at all.
    const Setting deleted = row(QStringLiteral("gone"));
    EXPECT_EQ(deleted.shopName, QStringLiteral("Supprimée"));
    EXPECT_TRUE(deleted.isSynced);
}

TEST_F(SettingsRepositoryTest, MobileMoneyNumbersChangeOneColumnEach)
{
    // One live row, one day old, so every updatedAt equal to now() in the loop comes from that
    // iteration's write.
    insertRow(QStringLiteral("a"), QStringLiteral("Rova"), now().addDays(-1));
    // Pairs a method name with a pointer to the column it should change, so one loop checks each
    // of the three columns.
    struct Case
    {
        const char *method;
        std::optional<QString> Setting::*column;
    };
    const Case cases[] = {{"mvola", &Setting::mmMvola}, {"orange", &Setting::mmOrange}, {"airtel", &Setting::mmAirtel}};
    for (const Case &c : cases) {
        // Ten seconds per round makes each round's updatedAt distinct from the previous one.
        advance(10);
        // The number is "03" followed by the method name, for example "03mvola". Each column
        // therefore gets a value that identifies which call wrote it.
        const QString number = QStringLiteral("03%1").arg(QString::fromUtf8(c.method));
        await(repo.updateMobileMoneyNumber(QString::fromUtf8(c.method), number));
        const Setting s = row(QStringLiteral("a"));
        EXPECT_EQ(s.*c.column, number) << c.method;
        EXPECT_EQ(s.updatedAt, now()) << c.method;
        EXPECT_FALSE(s.isSynced);
    }
    // After all three rounds, the earlier numbers are still there: writing one method's number
    // does not clear another's.
    const Setting all = row(QStringLiteral("a"));
    EXPECT_EQ(all.mmMvola, QStringLiteral("03mvola"));
    EXPECT_EQ(all.mmOrange, QStringLiteral("03orange"));

    // An empty string is stored as an empty string, not turned into null. The invoice header and
    // logo below behave differently.
    await(repo.updateMobileMoneyNumber(QStringLiteral("orange"), QString()));
    EXPECT_EQ(row(QStringLiteral("a")).mmOrange, QString()); // stored as given
}

TEST_F(SettingsRepositoryTest, OneFieldWritesThatColumnAloneOnEveryLiveRow)
{
    twoLiveRowsAndADeletedOne();
    // Set elsewhere (another screen, a pull): an edit of another field must keep them.
    await(db().run([](SqlConnection &c) {
        c.execute(QStringLiteral("UPDATE settings SET receipt_footer = 'Merci', loyalty_tiers = '[]', "
                                 "tax_rate_bp = 500, shop_nif = 'NIF-1'"));
    }));
    // Moves the clock so the single-field writes stamp a time distinct from the seeded rows.
    advance(30);
    await(repo.updateText(SettingsField::mmMvola, QStringLiteral("034 11 222 33")));
    // Zero is accepted as a threshold; only negative values are refused in the next test.
    await(repo.updateNumber(SettingsField::defaultLowStockThreshold, 0));
    // A null text value clears a nullable column.
    await(repo.updateText(SettingsField::shopNif, std::nullopt));
    for (const char *id : {"a", "b"}) {
        const Setting s = row(QString::fromLatin1(id));
        EXPECT_EQ(s.mmMvola, QStringLiteral("034 11 222 33")) << id;
        EXPECT_EQ(s.defaultLowStockThreshold, 0) << id;
        EXPECT_EQ(s.shopNif, std::nullopt) << id;
        EXPECT_EQ(s.receiptFooter, QStringLiteral("Merci")) << id;
        EXPECT_EQ(s.loyaltyTiers, QStringLiteral("[]")) << id;
        EXPECT_EQ(s.taxRateBp, 500) << id;
        EXPECT_EQ(s.updatedAt, now()) << id;
        EXPECT_FALSE(s.isSynced) << id;
    }
    // Columns that no call named keep their seeded values.
    EXPECT_EQ(row(QStringLiteral("a")).shopName, QStringLiteral("Épicerie Rova"));
    // The deleted row is not written by single-field updates.
    EXPECT_EQ(row(QStringLiteral("gone")).mmMvola, std::nullopt);
}

TEST_F(SettingsRepositoryTest, OneFieldRefusesAWrongKindOrAMissingRequiredValue)
{
    insertRow(QStringLiteral("a"), QStringLiteral("Rova"), now().addDays(-1));
    // From the top, these cases are: a whitespace-only shop name, a null shop name, text sent to a
    // numeric field, a null threshold, a negative threshold, and a number sent to a text field.
    // Each must fail before writing anything.
    const std::function<QFuture<void>()> refused[] = {
        [&] { return repo.updateText(SettingsField::shopName, QStringLiteral("   ")); },
        [&] { return repo.updateText(SettingsField::shopName, std::nullopt); },
        [&] { return repo.updateText(SettingsField::taxRateBp, QStringLiteral("20")); },
        [&] { return repo.updateNumber(SettingsField::defaultLowStockThreshold, std::nullopt); },
        [&] { return repo.updateNumber(SettingsField::defaultLowStockThreshold, -1); },
        [&] { return repo.updateNumber(SettingsField::shopPhone, 34); },
    };
    // The refusal reaches the caller as an ArgumentError thrown through await.
    for (const auto &write : refused)
        EXPECT_THROW(await(write()), ArgumentError);
    const Setting s = row(QStringLiteral("a"));
    EXPECT_EQ(s.shopName, QStringLiteral("Rova"));
    // 5 is the threshold the insert companion gives by default, since insertRow never sets it; it
    // is unchanged.
    EXPECT_EQ(s.defaultLowStockThreshold, 5);
    // Still synced, so none of the six refused calls touched the row.
    EXPECT_TRUE(s.isSynced);
}

TEST_F(SettingsRepositoryTest, AnUnknownMobileMoneyMethodIsRefusedAndNothingWritten)
{
    insertRow(QStringLiteral("a"), QStringLiteral("Rova"), now().addDays(-1));
    // Method names are matched exactly: an upper-case spelling fails like an unknown one, and so
    // does an empty name.
    for (const QString &method : {QStringLiteral("cash"), QStringLiteral("MVOLA"), QString()}) {
        try {
            await(repo.updateMobileMoneyNumber(method, QStringLiteral("034")));
            ADD_FAILURE() << method.toStdString();
        } catch (const ArgumentError &error) {
            // The error names the offending argument and carries a fixed message.
            EXPECT_EQ(error.name(), QStringLiteral("method"));
            EXPECT_STREQ(error.what(), "unknown Mobile-Money method");
        }
    }
    const Setting s = row(QStringLiteral("a"));
    EXPECT_TRUE(s.isSynced);
    // updatedAt keeps its seeded value, which is a second proof that nothing was written.
    EXPECT_EQ(s.updatedAt, now().addDays(-1));
}

TEST_F(SettingsRepositoryTest, InvoiceHeaderAndLogoAreTrimmedAndABlankOneRemoved)
{
    insertRow(QStringLiteral("a"), QStringLiteral("Rova"), now().addDays(-1));
    // Leading and trailing whitespace, including a newline, is removed before storing.
    await(repo.updateInvoiceHeader(QStringLiteral("  Facture Rova \n")));
    await(repo.updateInvoiceLogo(QStringLiteral(" iVBORw0KGgo= ")));
    Setting s = row(QStringLiteral("a"));
    EXPECT_EQ(s.invoiceHeader, QStringLiteral("Facture Rova"));
    EXPECT_EQ(s.invoiceLogoBase64, QStringLiteral("iVBORw0KGgo="));
    EXPECT_EQ(s.updatedAt, now());
    EXPECT_FALSE(s.isSynced);

    // A whitespace-only header and an empty logo are stored as null, which clears them. The
    // mobile-money number above was kept as an empty string instead.
    await(repo.updateInvoiceHeader(QStringLiteral("   ")));
    await(repo.updateInvoiceLogo(QString()));
    s = row(QStringLiteral("a"));
    EXPECT_EQ(s.invoiceHeader, std::nullopt);
    EXPECT_EQ(s.invoiceLogoBase64, std::nullopt);
}

TEST_F(SettingsRepositoryTest, UpdatesWithoutALiveRowChangeNothing)
{
    // Only a deleted row exists, so there is no live row for any update to reach.
    insertRow(QStringLiteral("gone"), QStringLiteral("Supprimée"), now().addDays(-1), true);
    // These calls complete without error even though they write nothing.
    await(repo.updateSettings({.shopName = QStringLiteral("X")}));
    await(repo.updateInvoiceHeader(QStringLiteral("X")));
    await(repo.updateMobileMoneyNumber(QStringLiteral("mvola"), QStringLiteral("X")));
    EXPECT_EQ(row(QStringLiteral("gone")).shopName, QStringLiteral("Supprimée"));
    EXPECT_EQ(row(QStringLiteral("gone")).mmMvola, std::nullopt);
    EXPECT_EQ(await(repo.get()), std::nullopt);
}

TEST_F(SettingsRepositoryTest, InitShopWritesTheFirstRowOnly)
{
    // The id derives from the shop id alone, so the same shop always asks for the same first
    // settings id.
    const QString id = initialSettingsId(QStringLiteral("shop-1"));
    await(repo.initShop(QStringLiteral("Boutique Hery"), id));
    const Setting first = *await(repo.get());
    EXPECT_EQ(first.id, id);
    EXPECT_EQ(first.shopName, QStringLiteral("Boutique Hery"));
    EXPECT_EQ(first.shopPhone, std::nullopt);
    // Columns that initShop does not set take their defaults: threshold 5, tax rate null.
    EXPECT_EQ(first.defaultLowStockThreshold, 5);
    EXPECT_EQ(first.taxRateBp, std::nullopt);
    EXPECT_EQ(first.createdAt, now());
    EXPECT_EQ(first.updatedAt, now());
    EXPECT_FALSE(first.isSynced);

    // Moving the clock makes any rewrite of the first row visible through its updatedAt.
    advance(60);
    await(repo.initShop(QStringLiteral("Autre nom"), QStringLiteral("other")));
    await(repo.initShop(QStringLiteral("Sans id")));
    // Neither a different id nor no id adds a second row once a live one exists, and the first row
    // compares equal as a whole.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM settings")), 1);
    EXPECT_EQ(*await(repo.get()), first);
}

TEST_F(SettingsRepositoryTest, InitShopWithoutAnIdOrOverADeletedRowMakesANewRow)
{
    // A deleted row does not count as existing, so initShop creates a new row.
    insertRow(QStringLiteral("gone"), QStringLiteral("Supprimée"), now().addDays(-1), true);
    await(repo.initShop(QStringLiteral("Nouvelle")));
    const Setting created = *await(repo.get());
    EXPECT_EQ(created.shopName, QStringLiteral("Nouvelle"));
    // Without a given id, a generated 36-character id is used instead of reusing the deleted one.
    EXPECT_EQ(created.id.size(), 36);
    EXPECT_NE(created.id, QStringLiteral("gone"));
}

TEST(InitialShopIdsTest, AreVersionFiveUuidsOfTheShopUrls)
{
    const QString shop = QStringLiteral("6f1c2d3e-0000-4000-8000-123456789abc");
    // The expected ids are fixed strings. They depend only on the shop id, settings and admin ids
    // differ for the same shop, and another shop id gives another settings id.
    EXPECT_EQ(initialSettingsId(shop), QStringLiteral("f1bc882d-ac95-5427-9207-62d4bd99a21b"));
    EXPECT_EQ(initialAdminId(shop), QStringLiteral("6cb570fe-1474-5895-8c43-205f5fef1aee"));
    EXPECT_NE(initialSettingsId(QStringLiteral("another")), initialSettingsId(shop));
}

} // namespace
