/*
 * Tests the table helpers on a database made by createShopTables. They insert, update, upsert,
 * select and delete through the *Table classes and their *Companion change sets, and check the
 * text and JSON forms of rows. They also cover shop rules built on top: receipt numbering, default
 * categories, category deletion, journal order, parked cart numbers, sync cursors and photo
 * uploads. Product display and searchable names, and ProductQuantity's thousandths and stock
 * status, are checked on plain values and again on a row read back from the file.
 */
#include "all_tables.h"

#include "data/local/sql/sql_connection.h"
#include "data/local/tables/product_quantity.h"
#include "data/local/tables/shop_schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace korvi::data;
using korvi::core::StockStatus;

namespace {

const QDateTime kNow(QDate(2024, 6, 15), QTime(10, 30, 0), Qt::LocalTime);

class TableHelpersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = SqlConnection::open(dir.filePath(QStringLiteral("shop.sqlite")));
        createShopTables(*db);
    }

    // Reads the first column of the first row as a 64-bit integer; used for the COUNT(*) checks.
    qint64 scalar(const QString &sql, const QVariantList &params = {})
    {
        return db->selectValue(sql, params).toLongLong();
    }

    QTemporaryDir dir;
    std::unique_ptr<SqlConnection> db;
};

TEST_F(TableHelpersTest, UserTextFormsNeverShowThePinHash)
{
    UsersCompanion companion = UsersCompanion::insert(QStringLiteral("Rivo"), QStringLiteral("cashier"),
                                                      QStringLiteral("pbkdf2$secret-hash"));
    const User user = UsersTable::insertReturning(*db, companion);
    // toString masks the PIN hash as ***, in the row and in the companion alike.
    EXPECT_FALSE(toString(user).contains(QStringLiteral("secret-hash")));
    EXPECT_TRUE(toString(user).contains(QStringLiteral("pinHash: ***, phone: null, active: true)")));
    EXPECT_TRUE(toString(user).startsWith(QStringLiteral("User(id: ")));
    EXPECT_FALSE(toString(companion).contains(QStringLiteral("secret-hash")));

    // With a required field cleared, insert throws InvalidDataError. Its message names the field
    // after a bullet and must not carry the hash.
    companion.role = std::nullopt; // an error message built from the companion stays masked too
    try {
        UsersTable::insert(*db, companion);
        FAIL();
    } catch (const InvalidDataError &error) {
        EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QStringLiteral("secret-hash")));
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("• role: This column is not nullable")));
    }
    // JSON, the backup's form, carries it whole.
    EXPECT_EQ(toJson(user)["pinHash"], "pbkdf2$secret-hash");
}

TEST_F(TableHelpersTest, DeletedUserKeepsItsRowInactive)
{
    const User user = UsersTable::insertReturning(
        *db, UsersCompanion::insert(QStringLiteral("Rivo"), QStringLiteral("cashier"), QString()));
    // UsersCompanion::deletion is a soft delete. One row is reported changed, and it stays in the
    // table, inactive, stamped with kNow, unsynced, with its other fields intact.
    EXPECT_EQ(UsersTable::update(*db, UsersCompanion::deletion(kNow), QStringLiteral("id = ?"), {user.id}), 1);
    const User deleted = UsersTable::selectSingle(*db, QStringLiteral("id = ?"), {user.id});
    EXPECT_FALSE(deleted.active);
    EXPECT_EQ(deleted.deletedAt, kNow);
    EXPECT_EQ(deleted.updatedAt, kNow);
    EXPECT_FALSE(deleted.isSynced);
    EXPECT_EQ(deleted.name, user.name);
}

TEST_F(TableHelpersTest, SettingsCopyWithMarksTheChangeUnsynchronised)
{
    const Setting stored = SettingsTable::insertReturning(*db, SettingsCompanion::insert(QStringLiteral("Rova")));
    // Marks the stored row synced first, so the test can see copyWith turn it back to unsynced. An
    // empty where clause updates every row.
    SettingsTable::update(*db, [] { SettingsCompanion s; s.isSynced = true; return s; }(), QString());

    SettingsCompanion change;
    change.mmOrange = QStringLiteral("032 11 222 33");
    const SettingsCompanion copy = change.copyWith(kNow);
    // copyWith puts updated_at and is_synced before the field that was set, and leaves out every
    // field that was not set.
    EXPECT_EQ(toColumns(copy).names(), QStringList({"updated_at", "is_synced", "mm_orange"}));
    EXPECT_FALSE(std::get<bool>(toColumns(copy).value(QStringLiteral("is_synced"))));

    SettingsTable::update(*db, copy, QStringLiteral("\"deleted_at\" IS NULL"));
    Setting expected = stored;
    expected.mmOrange = QStringLiteral("032 11 222 33");
    expected.updatedAt = kNow;
    expected.isSynced = false;
    // "1" as the where clause matches every row, and the table holds just the one.
    EXPECT_EQ(SettingsTable::selectSingle(*db, QStringLiteral("1")), expected);

    Json json = toJson(stored);
    json.erase("taxRateBp");
    // taxRateBp may be missing from the JSON and reads back as empty. defaultLowStockThreshold is
    // required, and its absence throws std::invalid_argument.
    EXPECT_FALSE(fromJson<Setting>(json).taxRateBp.has_value());
    json.erase("defaultLowStockThreshold");
    EXPECT_THROW(fromJson<Setting>(json), std::invalid_argument);
}

TEST_F(TableHelpersTest, ReceiptNumbersSkipDeletedSalesAndCountCancelledOnes)
{
    // An empty table starts numbering at 1.
    EXPECT_EQ(SalesTable::nextReceiptNumber(*db), 1);
    for (int number : {1, 2, 3})
        SalesTable::insert(*db, SalesCompanion::insert(number, QStringLiteral("cash"), QStringLiteral("u")));
    SalesCompanion cancelled;
    cancelled.status = QStringLiteral("cancelled");
    SalesTable::update(*db, cancelled, QStringLiteral("receipt_number = 2"));
    SalesCompanion deleted;
    deleted.deletedAt = kNow;
    SalesTable::update(*db, deleted, QStringLiteral("receipt_number = 3"));
    // Sales 1 and 2 still count, because cancelled is not deleted, while the deleted sale 3 does
    // not. The next number is therefore 2 + 1 = 3.
    EXPECT_EQ(SalesTable::nextReceiptNumber(*db), 3);

    SalesTable::update(*db, deleted, QString());
    // With every sale deleted, numbering falls back to 1.
    EXPECT_EQ(SalesTable::nextReceiptNumber(*db), 1);
}

TEST_F(TableHelpersTest, SaleJsonHasItsTwentySixMembersAndRefusesMissingDefaults)
{
    const Sale sale = SalesTable::insertReturning(*db, SalesCompanion::insert(7, QStringLiteral("cash"), QStringLiteral("u")));
    Json json = toJson(sale);
    // All twenty-six members appear, with id first and cancellationReason last.
    EXPECT_EQ(json.size(), 26u);
    EXPECT_EQ(json.begin().key(), "id");
    EXPECT_EQ((--json.end()).key(), "cancellationReason");
    EXPECT_EQ(toColumns(sale).size(), 13); // the thirteen empty optional columns are left out
    // A null kind counts as missing, so reading the JSON back throws.
    json["kind"] = nullptr;
    EXPECT_THROW(fromJson<Sale>(json), std::invalid_argument);
}

// One product: its name, its raw attributes text, and the two names expected from them.
struct DisplayCase
{
    const char *name;
    const char *attributes; // nullptr: NULL column
    const char *displayName;
    const char *searchableName;
};

class ProductNamesTest : public ::testing::TestWithParam<DisplayCase>
{
};

TEST_P(ProductNamesTest, DisplayAndSearchableNames)
{
    const DisplayCase &c = GetParam();
    Product product;
    product.name = QString::fromUtf8(c.name);
    if (c.attributes)
        product.attributes = QString::fromUtf8(c.attributes);
    // The display name is the name, then " — " and the trimmed non-empty values joined by " · ".
    // The searchable name is the name and the raw values joined by single spaces, then trimmed at
    // both ends. Blank text, or anything but a JSON array of n/v objects, gives the bare name.
    EXPECT_EQ(productDisplayName(product).toStdString(), std::string(c.displayName));
    EXPECT_EQ(productSearchableName(product).toStdString(), std::string(c.searchableName));
}

// For Huile the values "  kg  ", "" and "1 L" trim to kg and 1 L for display. For search they join
// untrimmed, leaving three spaces before kg and four after it. For Sucre, the trailing " kg " + "
// " + "" leaves spaces that the outer trim removes.
INSTANTIATE_TEST_SUITE_P(
    Examples, ProductNamesTest,
    ::testing::Values(DisplayCase{"Riz", R"([{"n":"Unité","v":"kg"},{"n":"Couleur","v":"Blanc"}])", "Riz — kg · Blanc",
                                  "Riz kg Blanc"},
                      DisplayCase{"Savon", nullptr, "Savon", "Savon"},
                      DisplayCase{"Savon", "   ", "Savon", "Savon"},
                      DisplayCase{"Huile", R"([{"n":"Unité","v":"  kg  "},{"n":"Marque","v":""},{"n":"Taille","v":"1 L"}])",
                                  "Huile — kg · 1 L", "Huile   kg    1 L"},
                      DisplayCase{"Sucre", R"([{"n":"Unité","v":" kg "},{"n":"Couleur","v":""}])", "Sucre — kg",
                                  "Sucre  kg"},
                      DisplayCase{"Thé", "pas du json", "Thé", "Thé"},
                      DisplayCase{"Lait", R"({"n":"Unité","v":"L"})", "Lait", "Lait"}));

// stockQtyMilli wins when present; otherwise stockQty is multiplied by 1000.
struct QuantityCase
{
    std::optional<qint64> stockQtyMilli;
    qint64 stockQty;
    qint64 threshold;
    qint64 stockMilli;
    StockStatus status;
};

class ProductQuantityTest : public ::testing::TestWithParam<QuantityCase>
{
};

TEST_P(ProductQuantityTest, StockInThousandthsAndStatus)
{
    const QuantityCase &c = GetParam();
    Product product;
    product.stockQtyMilli = c.stockQtyMilli;
    product.stockQty = c.stockQty;
    product.lowStockThreshold = c.threshold;
    const ProductQuantity quantity(product);
    EXPECT_EQ(quantity.stockMilli(), c.stockMilli);
    EXPECT_EQ(quantity.stockStatus(), c.status);
}

// With threshold 5, or 5000 thousandths: 0 or less is rupture, up to 5000 is faible, up to 7500 is
// bas, and above that is ok. So 7 units read as 7000 give bas, and 7501 gives ok. A threshold of 0
// makes any positive stock ok.
INSTANTIATE_TEST_SUITE_P(Examples, ProductQuantityTest,
                         ::testing::Values(QuantityCase{std::nullopt, 7, 5, 7000, StockStatus::bas},
                                           QuantityCase{2500, 7, 5, 2500, StockStatus::faible},
                                           QuantityCase{0, 3, 5, 0, StockStatus::rupture},
                                           QuantityCase{-1500, -2, 5, -1500, StockStatus::rupture},
                                           QuantityCase{5000, 5, 5, 5000, StockStatus::faible},
                                           QuantityCase{7500, 8, 5, 7500, StockStatus::bas},
                                           QuantityCase{7501, 8, 5, 7501, StockStatus::ok},
                                           QuantityCase{1, 0, 0, 1, StockStatus::ok}));

// A file written before the values were bounded may hold any 64-bit value; read back,
// the thousandths saturate instead of wrapping (a threshold of 2^63 - 1 once read as
// -1000 and showed a product that is short as well stocked).
struct StoredQuantityCase
{
    const char *name;
    const char *stockQtyMilli; // SQL literal
    qint64 stockQty;
    qint64 threshold;
    qint64 stockMilli;
    StockStatus status;
};

class StoredQuantityTest
    : public TableHelpersTest
    , public ::testing::WithParamInterface<StoredQuantityCase>
{
};

TEST_P(StoredQuantityTest, AnOutOfRangeValueOfAnOlderFileSaturates)
{
    const StoredQuantityCase &c = GetParam();
    // stock_qty_milli goes in as SQL text so that NULL can be given as a literal; stockQty and the
    // threshold are bound as 64-bit values.
    db->execute(QStringLiteral("INSERT INTO \"products\" (\"id\", \"name\", \"stock_qty\", \"stock_qty_milli\", "
                               "\"low_stock_threshold\") VALUES ('p1', 'Riz', ?, %1, ?)")
                    .arg(QLatin1String(c.stockQtyMilli)),
                {c.stockQty, c.threshold});
    // Reads through ProductsTable, so the values pass through the same conversion as a row from an
    // older file.
    const Product product = ProductsTable::selectSingle(*db, QStringLiteral("\"id\" = 'p1'"));
    const ProductQuantity quantity(product);
    EXPECT_EQ(quantity.stockMilli(), c.stockMilli);
    EXPECT_EQ(quantity.stockStatus(), c.status);
}

constexpr qint64 kMax64 = std::numeric_limits<qint64>::max();
constexpr qint64 kMin64 = std::numeric_limits<qint64>::min();

// 10 units are 10000 thousandths. kMax64 × 1000 saturates to kMax64, so the stock is at or below
// the threshold and the status is faible. A kMin64 threshold saturates low, so 10000 is ok. Units
// of kMax64 or kMin64 with no thousandths saturate to that same bound, giving ok and rupture.
INSTANTIATE_TEST_SUITE_P(
    OlderFiles, StoredQuantityTest,
    ::testing::Values(StoredQuantityCase{"HugeThreshold", "10000", 10, kMax64, 10000, StockStatus::faible},
                      StoredQuantityCase{"HugeNegativeThreshold", "10000", 10, kMin64, 10000, StockStatus::ok},
                      StoredQuantityCase{"HugeUnitsWithoutThousandths", "NULL", kMax64, 5, kMax64, StockStatus::ok},
                      StoredQuantityCase{"HugeNegativeUnits", "NULL", kMin64, 5, kMin64, StockStatus::rupture}),
    [](const ::testing::TestParamInfo<StoredQuantityCase> &param) { return std::string(param.param.name); });

TEST_F(TableHelpersTest, UpsertedRowKeepsStoredValuesOfItsEmptyFields)
{
    ProductsCompanion local = ProductsCompanion::insert(QStringLiteral("Savon"));
    local.categoryId = QStringLiteral("cat-1");
    local.barcode = QStringLiteral("123");
    const Product stored = ProductsTable::insertReturning(*db, local);

    // A row as if pulled from elsewhere: two fields emptied, a new price, and isSynced set.
    Product pulled = stored;
    pulled.categoryId.reset();
    pulled.barcode.reset();
    pulled.salePrice = 900;
    pulled.isSynced = true;
    // upsert keeps the stored categoryId and barcode where the incoming row has none, and takes
    // every field it does carry.
    ProductsTable::upsert(*db, pulled);

    const Product after = ProductsTable::selectSingle(*db, QStringLiteral("id = ?"), {stored.id});
    EXPECT_EQ(after.categoryId, QStringLiteral("cat-1"));
    EXPECT_EQ(after.barcode, QStringLiteral("123"));
    EXPECT_EQ(after.salePrice, 900);
    EXPECT_TRUE(after.isSynced);
}

TEST_F(TableHelpersTest, DefaultCategoriesOnlyInAnEmptyCatalogue)
{
    // An empty table gets the four defaults with their icons, in this rowid order, and the call
    // returns true.
    EXPECT_TRUE(CategoriesTable::insertDefaultsIfEmpty(*db));
    QStringList names;
    for (const Category &category : CategoriesTable::select(*db, {}, {}, QStringLiteral("rowid")))
        names.append(category.name + QLatin1Char(' ') + category.icon.value_or(QString()));
    EXPECT_EQ(names, QStringList({"Boissons 🥤", "Aliments 🍞", "Entretien 🧴", "Divers 📦"}));

    SqlConnection &c = *db;
    // An empty where clause removes every row, so the count below is just the one inserted next.
    CategoriesTable::deleteWhere(c, QString());
    CategoriesTable::insert(c, CategoriesCompanion::insert(QStringLiteral("Quincaillerie")));
    // One live category is enough to refuse the defaults.
    EXPECT_FALSE(CategoriesTable::insertDefaultsIfEmpty(c));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM categories")), 1);

    CategoriesCompanion deletion;
    deletion.deletedAt = kNow;
    // Once the only category is soft-deleted, the catalogue counts as empty. The four defaults
    // join the deleted row, 1 + 4 = 5.
    CategoriesTable::update(c, deletion, QString());
    EXPECT_TRUE(CategoriesTable::insertDefaultsIfEmpty(c));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM categories")), 5);
}

TEST_F(TableHelpersTest, DeletingACategoryTakesItOffItsProducts)
{
    const Category used = CategoriesTable::insertReturning(*db, CategoriesCompanion::insert(QStringLiteral("Boissons")));
    const Category unused = CategoriesTable::insertReturning(*db, CategoriesCompanion::insert(QStringLiteral("Divers")));
    ProductsCompanion product = ProductsCompanion::insert(QStringLiteral("Jus"));
    product.categoryId = used.id;
    const Product jus = ProductsTable::insertReturning(*db, product);
    ProductsCompanion other = ProductsCompanion::insert(QStringLiteral("Clou"));
    other.categoryId = QStringLiteral("elsewhere");
    const Product clou = ProductsTable::insertReturning(*db, other);

    // One category is changed. Its product loses categoryId and is stamped kNow and unsynced, but
    // is not deleted.
    EXPECT_EQ(CategoriesTable::deleteCategory(*db, used.id, kNow), 1);
    const Product jusAfter = ProductsTable::selectSingle(*db, QStringLiteral("id = ?"), {jus.id});
    EXPECT_FALSE(jusAfter.categoryId.has_value());
    EXPECT_EQ(jusAfter.updatedAt, kNow);
    EXPECT_FALSE(jusAfter.isSynced);
    EXPECT_EQ(jusAfter.deletedAt, std::nullopt);
    // A product whose category matches no deleted category stays exactly as stored.
    EXPECT_EQ(ProductsTable::selectSingle(*db, QStringLiteral("id = ?"), {clou.id}), clou);
    const Category usedAfter = CategoriesTable::selectSingle(*db, QStringLiteral("id = ?"), {used.id});
    EXPECT_EQ(usedAfter.deletedAt, kNow);
    EXPECT_EQ(usedAfter.name, used.name);

    // Deleting a category that no product uses changes no product.
    CategoriesTable::deleteCategory(*db, unused.id, kNow);
    EXPECT_EQ(ProductsTable::selectSingle(*db, QStringLiteral("id = ?"), {clou.id}), clou);
}

TEST_F(TableHelpersTest, JournalListsTheLatestAndThenTheLastInsertedFirst)
{
    const QDateTime same(QDate(2024, 5, 1), QTime(8, 0, 0), Qt::LocalTime);
    const auto add = [&](const char *product, const QDateTime &at) {
        StockMovementsCompanion movement =
            StockMovementsCompanion::insert(QLatin1String(product), QStringLiteral("entry"), 1, QStringLiteral("u"));
        movement.qtyMilli = 1000;
        movement.occurredAt = at;
        StockMovementsTable::insert(*db, movement);
    };
    // first and second share a time; later is a minute after it.
    add("first", same);
    add("later", same.addSecs(60));
    add("second", same);
    QStringList order;
    for (const StockMovement &movement : StockMovementsTable::select(*db, QStringLiteral("deleted_at IS NULL"), {},
                                                                     StockMovementsTable::journalOrder()))
        order.append(movement.productId);
    // The newest occurred_at comes first, and among equal times the later insert comes first.
    EXPECT_EQ(order, QStringList({"later", "second", "first"}));
}

TEST_F(TableHelpersTest, ParkedCartsAreNumberedAndSavedOverTheirNumber)
{
    // The first cart gets number 1.
    EXPECT_EQ(ParkedCartsTable::insertReturning(*db, ParkedCartsCompanion::insert(QStringLiteral("{\"a\":1}"))).number, 1);
    ParkedCartsCompanion five = ParkedCartsCompanion::insert(QStringLiteral("{\"b\":2}"));
    five.number = 5;
    five.note = QStringLiteral("Mme Rabe");
    ParkedCartsTable::insert(*db, five);
    // Sets a known parked_at so the upsert below can be seen to keep it.
    db->execute(QStringLiteral("UPDATE parked_carts SET parked_at = 1000 WHERE number = 5"));
    // A new cart takes one more than the highest number, 5 + 1 = 6, not the row count plus one.
    EXPECT_EQ(ParkedCartsTable::insertReturning(*db, ParkedCartsCompanion::insert(QStringLiteral("{}"))).number, 6);

    ParkedCartsCompanion again = ParkedCartsCompanion::insert(QStringLiteral("{\"b\":3}"));
    again.number = 5;
    again.note = std::nullopt;
    // The upsert on an existing number replaces the cart text and the note, here cleared to null,
    // but keeps parked_at, which the companion does not carry. No row is added, so three remain.
    ParkedCartsTable::upsert(*db, again);
    const ParkedCartRow row = ParkedCartsTable::selectSingle(*db, QStringLiteral("number = 5"));
    EXPECT_EQ(row.cart, QStringLiteral("{\"b\":3}"));
    EXPECT_FALSE(row.note.has_value());
    EXPECT_EQ(row.parkedAt.toSecsSinceEpoch(), 1000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM parked_carts")), 3);
    // Fields the companion does not carry print as absent.
    EXPECT_TRUE(toString(again).endsWith(QStringLiteral("parkedAt: absent)")));
}

TEST_F(TableHelpersTest, SyncCursorsAndPhotoUploadsAreKeptOncePerKey)
{
    SyncStateTable::upsert(*db, SyncStateRow{QStringLiteral("products"), QStringLiteral("2024-05-01T10:00:00Z")});
    // A later cursor replaces the first. An upsert with no cursor then leaves the stored one in
    // place, and one row per entity remains.
    SyncStateTable::upsert(*db, SyncStateRow{QStringLiteral("products"), QStringLiteral("2024-05-02T10:00:00Z")});
    SyncStateTable::upsert(*db, SyncStateRow{QStringLiteral("products"), std::nullopt});
    EXPECT_EQ(SyncStateTable::select(*db), QList<SyncStateRow>({{QStringLiteral("products"), QStringLiteral("2024-05-02T10:00:00Z")}}));
    EXPECT_EQ(toString(SyncStateTable::select(*db).first()),
              QStringLiteral("SyncStateRow(entity: products, cursor: 2024-05-02T10:00:00Z)"));

    PhotoUploadsTable::upsert(*db, PhotoUploadsCompanion::insert(QStringLiteral("p1.jpg")));
    // Sets a known uploaded_at. The second upsert of the same name must keep it and add no row.
    db->execute(QStringLiteral("UPDATE photo_uploads SET uploaded_at = 1000"));
    PhotoUploadsTable::upsert(*db, PhotoUploadsCompanion::insert(QStringLiteral("p1.jpg")));
    const QList<PhotoUploadRow> photos = PhotoUploadsTable::select(*db);
    ASSERT_EQ(photos.size(), 1);
    EXPECT_EQ(photos.first().uploadedAt.toSecsSinceEpoch(), 1000);
    EXPECT_EQ(toString(PhotoUploadsCompanion::insert(QStringLiteral("x.jpg"))),
              QStringLiteral("PhotoUploadsCompanion(name: x.jpg, uploadedAt: absent, rowid: absent)"));
}

TEST_F(TableHelpersTest, BooleanColumnsRefuseOtherValues)
{
    ExpensesTable::insert(*db, ExpensesCompanion::insert(QStringLiteral("eau"), 500, QStringLiteral("u")));
    // The database refuses values other than 0 and 1 in these columns, and the connection reports
    // the refusal as SqlError.
    EXPECT_THROW(db->execute(QStringLiteral("UPDATE expenses SET paid_from_cash = 2")), SqlError);
    EXPECT_THROW(db->execute(QStringLiteral("UPDATE expenses SET is_fixed_monthly = -1")), SqlError);
}

} // namespace
