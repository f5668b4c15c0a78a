/*
 * Tests the generic row engine against the notes table. The fixture opens a fresh SQLite file per
 * test, creates the table and clears the written-tables record. The tests then go through
 * statement generation, insert, update, upsert, select and mapping of joined rows. They also cover
 * conversion of stored values, the JSON form, text forms and hashing. A fixed UTC+3 zone keeps
 * local and UTC forms apart. This matters because SQL keeps whole seconds while JSON keeps
 * milliseconds and the zone flag.
 */
#include "notes_table.h"
#include "row_printing.h"

#include "data/local/sql/sql_connection.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <time.h>

using namespace korvi::data;

namespace {

// Builds an explicit local-time value. Comparisons with rows read from SQL depend on the spec as
// well as the instant.
QDateTime local(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

// Fills every field, both optional fields included but not deletedAt, with text that is not ASCII
// and an apostrophe, so quoting and encoding are exercised. isSynced is true, so later updates can
// show the flag being cleared.
Note sampleNote()
{
    Note note;
    note.id = QStringLiteral("0b3c9f5e-2a71-4c1e-9d4f-8a6b2c1d0e3f");
    note.createdAt = local(2024, 5, 1, 14, 3, 22);
    note.updatedAt = local(2024, 5, 2, 9, 0, 0);
    note.isSynced = true;
    note.title = QStringLiteral("Café « spécial »");
    note.quantity = -3;
    note.body = QStringLiteral("l'été");
    note.amount = 50000;
    note.priority = 2;
    note.pinned = false;
    note.status = QStringLiteral("done");
    note.secretCode = QStringLiteral("s3cr3t");
    return note;
}

class RowEngineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Madagascar time (UTC+3), so that local and UTC forms differ.
        qputenv("TZ", "Indian/Antananarivo");
        tzset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = SqlConnection::open(dir.filePath(QStringLiteral("rows.sqlite")));
        // The setup write is taken off the record here, so tests that expect no written tables
        // start from an empty record.
        db->executeScript(NotesTable::createStatement());
        db->takeWrittenTables();
    }

    qint64 count() { return db->selectValue(QStringLiteral("SELECT COUNT(*) FROM notes")).toLongLong(); }

    QTemporaryDir dir;
    std::unique_ptr<SqlConnection> db;
};

TEST_F(RowEngineTest, CreateStatementListsColumnsDefaultsChecksAndKey)
{
    // Dates are stored as INTEGER seconds with a strftime default. Booleans get a CHECK limited to
    // 0 and 1. The apostrophe in the default is doubled in SQL.
    EXPECT_EQ(NotesTable::createStatement().toStdString(),
              "CREATE TABLE IF NOT EXISTS \"notes\" ("
              "\"id\" TEXT NOT NULL, "
              "\"created_at\" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), "
              "\"updated_at\" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), "
              "\"is_synced\" INTEGER NOT NULL DEFAULT 0 CHECK (\"is_synced\" IN (0, 1)), "
              "\"deleted_at\" INTEGER NULL, "
              "\"title\" TEXT NOT NULL, "
              "\"quantity\" INTEGER NOT NULL, "
              "\"body\" TEXT NULL, "
              "\"amount\" INTEGER NOT NULL DEFAULT 0, "
              "\"priority\" INTEGER NULL, "
              "\"pinned\" INTEGER NOT NULL DEFAULT 1 CHECK (\"pinned\" IN (0, 1)), "
              "\"status\" TEXT NOT NULL DEFAULT 'it''s new', "
              "\"secret_code\" TEXT NOT NULL DEFAULT '', "
              "PRIMARY KEY (\"id\"));");
    EXPECT_EQ(NotesTable::addColumnStatement(QStringLiteral("pinned")).toStdString(),
              "ALTER TABLE \"notes\" ADD COLUMN \"pinned\" INTEGER NOT NULL DEFAULT 1 CHECK (\"pinned\" IN (0, 1));");
    EXPECT_EQ(NotesTable::primaryKey().name, QStringLiteral("id"));
    // Index 12 is the last listed column. The Note field name (camelCase) is kept apart from the
    // column name (secret_code).
    EXPECT_EQ(NotesTable::columns().at(12).field, QStringLiteral("secretCode"));
}

TEST_F(RowEngineTest, RowSurvivesSqlAndJsonRoundTrips)
{
    const Note note = sampleNote();
    NotesTable::insert(*db, note);
    // Both with the optional fields filled and, below, with them empty and a deletedAt set, the
    // row must come back equal through SQL and through JSON.
    EXPECT_EQ(NotesTable::selectSingle(*db, QStringLiteral("id = ?"), {note.id}), note);
    EXPECT_EQ(fromJson<Note>(toJson(note)), note);

    Note sparse = sampleNote();
    sparse.id = QStringLiteral("other");
    sparse.body.reset();
    sparse.priority.reset();
    sparse.deletedAt = local(2024, 6, 1, 0, 0, 0);
    NotesTable::insert(*db, sparse);
    EXPECT_EQ(NotesTable::selectSingle(*db, QStringLiteral("id = ?"), {sparse.id}), sparse);
    EXPECT_EQ(fromJson<Note>(toJson(sparse)), sparse);
}

// JSON writes local times without a Z. SQL keeps whole seconds, so the 750 ms are lost and read
// back as .000, still in local time.
TEST_F(RowEngineTest, DateTimeLosesFractionInSqlButKeepsItInJson)
{
    Note note = sampleNote();
    note.createdAt = local(2024, 5, 1, 14, 3, 22, 750);
    EXPECT_EQ(toJson(note)["createdAt"], "2024-05-01T14:03:22.750");

    NotesTable::insert(*db, note);
    const Note stored = NotesTable::selectSingle(*db, QStringLiteral("id = ?"), {note.id});
    EXPECT_EQ(stored.createdAt, local(2024, 5, 1, 14, 3, 22));
    EXPECT_EQ(stored.createdAt.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(toJson(stored)["createdAt"], "2024-05-01T14:03:22.000");
}

// The stored seconds are read back as local time: 11:03:22Z at UTC+3 becomes 14:03:22 local. The
// instant is the same, but the spec differs, and row equality compares the spec too.
TEST_F(RowEngineTest, UtcDateTimeReadsBackAsTheSameInstantInLocalTime)
{
    Note note = sampleNote();
    note.updatedAt = QDateTime(QDate(2024, 5, 1), QTime(11, 3, 22), Qt::UTC);
    EXPECT_EQ(toJson(note)["updatedAt"], "2024-05-01T11:03:22.000Z");
    EXPECT_NE(fromJson<Note>(toJson(note)), sampleNote());

    NotesTable::insert(*db, note);
    const Note stored = NotesTable::selectSingle(*db, QStringLiteral("id = ?"), {note.id});
    EXPECT_EQ(stored.updatedAt.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(stored.updatedAt.toMSecsSinceEpoch(), note.updatedAt.toMSecsSinceEpoch());
    EXPECT_EQ(stored.updatedAt, local(2024, 5, 1, 14, 3, 22));
    // Same instant, different flag: not equal rows.
    EXPECT_NE(stored, note);
}

TEST_F(RowEngineTest, InsertedCompanionGetsDefaultsAndOneInsertTime)
{
    // The insert time is taken by SQL, so it only has to fall between two clock readings taken
    // around the call.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const Note stored = NotesTable::insertReturning(*db, NotesCompanion::insert(QStringLiteral("Riz"), 4));
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    // Both stamps come from the same insert and are equal, and they are whole seconds because of
    // the INTEGER storage.
    EXPECT_EQ(stored.createdAt, stored.updatedAt);
    EXPECT_GE(stored.createdAt.toSecsSinceEpoch(), before);
    EXPECT_LE(stored.createdAt.toSecsSinceEpoch(), after);
    EXPECT_EQ(stored.createdAt.time().msec(), 0);
    EXPECT_FALSE(stored.isSynced);
    EXPECT_FALSE(stored.deletedAt.has_value());
    EXPECT_FALSE(stored.body.has_value());
    EXPECT_EQ(stored.amount, 0);
    EXPECT_TRUE(stored.pinned);
    EXPECT_EQ(stored.status, QStringLiteral("it's new"));
    EXPECT_EQ(stored.secretCode, QString());
}

// The 64 iterations cover every combination of the six bits. Bits 0 to 2 empty fields of a row,
// and bits 3 to 5 set values on a companion. The cache still grows by exactly two texts, so empty
// and absent values do not change the statement text. The guard commits all 128 inserts at once.
TEST_F(RowEngineTest, RowsAndCompanionsWithAnyEmptyFieldsShareOneInsertStatement)
{
    const int before = db->statementCacheSize();
    TransactionGuard batch(*db);
    for (int i = 0; i < 64; ++i) {
        Note note = sampleNote();
        note.id = QStringLiteral("note-%1").arg(i);
        if (i & 1)
            note.body.reset();
        if (i & 2)
            note.priority.reset();
        if (i & 4)
            note.deletedAt = local(2024, 6, 1, 8, 0, 0);
        NotesTable::insert(*db, note);

        NotesCompanion companion = NotesCompanion::insert(QStringLiteral("c%1").arg(i), i);
        if (i & 8)
            companion.body = QStringLiteral("texte");
        if (i & 16)
            companion.amount = 7;
        // Setting nullopt makes the value present and empty, unlike leaving it out.
        if (i & 32)
            companion.priority = std::nullopt; // present and empty
        const Note stored = NotesTable::insertReturning(*db, companion);
        // Inserting companions with different sets of values through one statement still lets
        // left-out columns take their SQL defaults.
        EXPECT_EQ(stored.amount, (i & 16) ? 7 : 0) << "a value left out takes the default";
        EXPECT_TRUE(stored.pinned);
        EXPECT_EQ(stored.status, QStringLiteral("it's new"));
    }
    batch.commit();
    EXPECT_EQ(db->statementCacheSize() - before, 2) << "one insert and one insert-returning text";
    // i = 3 sets bits 0 and 1, so this row was inserted with both body and priority empty.
    const Note emptyBody = NotesTable::selectSingle(*db, QStringLiteral("id = ?"), {QStringLiteral("note-3")});
    EXPECT_FALSE(emptyBody.body.has_value());
    EXPECT_FALSE(emptyBody.priority.has_value());
}

TEST_F(RowEngineTest, AbsentIdsBecomeDistinctRandomVersion4Uuids)
{
    NotesTable::insert(*db, NotesCompanion::insert(QStringLiteral("a"), 1));
    NotesTable::insert(*db, NotesCompanion::insert(QStringLiteral("b"), 1));
    // The empty where and arguments select every row, ordered by title so that index 0 is "a".
    const QList<Note> notes = NotesTable::select(*db, {}, {}, QStringLiteral("title"));
    ASSERT_EQ(notes.size(), 2);
    EXPECT_NE(notes[0].id, notes[1].id);
    const QRegularExpression shape(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    for (const Note &note : notes) {
        EXPECT_TRUE(shape.match(note.id).hasMatch()) << note.id.toStdString();
        // In the standard UUID layout, character 14 is the version digit and character 19 the
        // variant, one of 8, 9, a or b.
        EXPECT_EQ(note.id.at(14), QLatin1Char('4'));
        EXPECT_TRUE(QStringLiteral("89ab").contains(note.id.at(19)));
    }
}

// Every missing required column is gathered into one message before anything runs. The message
// prints the whole companion, rowid included, and nothing reaches the table or the written-tables
// record.
TEST_F(RowEngineTest, MissingRequiredColumnsFailInOneMessageAndWriteNothing)
{
    NotesCompanion companion;
    companion.body = QStringLiteral("x");
    try {
        NotesTable::insert(*db, companion);
        FAIL() << "insert without title and quantity succeeded";
    } catch (const InvalidDataError &error) {
        EXPECT_EQ(std::string(error.what()),
                  "Sorry, NotesCompanion(id: absent, createdAt: absent, updatedAt: absent, isSynced: absent, "
                  "deletedAt: absent, title: absent, quantity: absent, body: x, amount: absent, priority: absent, "
                  "pinned: absent, status: absent, secretCode: absent, rowid: absent) cannot be used for that "
                  "because: \n"
                  "• title: This value was required, but isn't present\n"
                  "• quantity: This value was required, but isn't present\n");
    }
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(db->takeWrittenTables().isEmpty());
}

// The given `now` is written to updatedAt and isSynced is cleared, because the change is local.
// Columns left absent, such as title, keep their values.
TEST_F(RowEngineTest, UpdateWritesPresentValuesAndStampsALocalChange)
{
    NotesTable::insert(*db, sampleNote()); // synchronised, updated 2024-05-02 09:00
    NotesCompanion change;
    change.body = std::nullopt; // present and empty: clears the column
    change.amount = 75;
    const QDateTime now = local(2024, 6, 1, 10, 30, 0);
    EXPECT_EQ(NotesTable::update(*db, change, QStringLiteral("id = ?"), {sampleNote().id}, now), 1);
    Note stored = NotesTable::selectSingle(*db, QStringLiteral("id = ?"), {sampleNote().id});
    EXPECT_FALSE(stored.body.has_value());
    EXPECT_EQ(stored.amount, 75);
    EXPECT_EQ(stored.title, sampleNote().title);
    EXPECT_EQ(stored.updatedAt, now);
    EXPECT_FALSE(stored.isSynced);
    // A where clause that matches nothing returns 0 rows changed.
    EXPECT_EQ(NotesTable::update(*db, change, QStringLiteral("id = ?"), {QStringLiteral("none")}), 0);

    // Values that mark the row as synchronised come from the backend: no stamp.
    NotesCompanion fromBackend;
    fromBackend.amount = 80;
    fromBackend.isSynced = true;
    // A companion that sets isSynced true gets no stamp, so updatedAt keeps the value from the
    // first update.
    NotesTable::update(*db, fromBackend, QStringLiteral("id = ?"), {sampleNote().id}, local(2024, 7, 1, 8, 0, 0));
    stored = NotesTable::selectSingle(*db, QStringLiteral("id = ?"), {sampleNote().id});
    EXPECT_EQ(stored.updatedAt, now);
    EXPECT_TRUE(stored.isSynced);

    // A stamp the caller gives wins over `now`.
    NotesCompanion stamped;
    stamped.updatedAt = local(2024, 8, 1, 8, 0, 0);
    // An updatedAt in the companion replaces `now`. The companion does not mark the row synced, so
    // isSynced is cleared again.
    NotesTable::update(*db, stamped, QStringLiteral("id = ?"), {sampleNote().id}, now);
    stored = NotesTable::selectSingle(*db, QStringLiteral("id = ?"), {sampleNote().id});
    EXPECT_EQ(stored.updatedAt, local(2024, 8, 1, 8, 0, 0));
    EXPECT_FALSE(stored.isSynced);
}

TEST_F(RowEngineTest, EmptyCompanionUpdatesNothingAndNullInNotNullColumnFails)
{
    NotesTable::insert(*db, sampleNote());
    db->takeWrittenTables();
    // With no value present there is nothing to set: 0 rows, and no table recorded as written.
    EXPECT_EQ(NotesTable::update(*db, NotesCompanion{}, QString()), 0);
    EXPECT_TRUE(db->takeWrittenTables().isEmpty());

    NotesCompanion nullTitle;
    nullTitle.title = std::nullopt;
    try {
        // Setting a NOT NULL column with no default to NULL is refused before the statement runs,
        // and the title is kept.
        NotesTable::update(*db, nullTitle, QString());
        FAIL() << "a NULL title was accepted";
    } catch (const InvalidDataError &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what())
                        .endsWith(QStringLiteral("• title: This column is not nullable and doesn't have a default "
                                                 "value. Null fields thus can't be inserted.\n")))
            << error.what();
    }
    EXPECT_EQ(NotesTable::selectSingle(*db, QStringLiteral("1")).title, sampleNote().title);
}

// Fields left empty in the incoming row are not written over existing values. Here the stored
// deletedAt and body survive, and only the title changes.
TEST_F(RowEngineTest, UpsertReplacesGivenValuesAndNeverEmptiesAColumn)
{
    Note stored = sampleNote();
    stored.deletedAt = local(2024, 6, 1, 8, 0, 0);
    NotesTable::insert(*db, stored);

    Note incoming = sampleNote();
    incoming.deletedAt.reset();
    incoming.body.reset();
    incoming.title = QStringLiteral("Nouveau titre");
    NotesTable::upsert(*db, incoming);

    const Note after = NotesTable::selectSingle(*db, QStringLiteral("id = ?"), {stored.id});
    EXPECT_EQ(after.title, QStringLiteral("Nouveau titre"));
    EXPECT_EQ(after.deletedAt, stored.deletedAt);
    EXPECT_EQ(after.body, stored.body);
    EXPECT_EQ(count(), 1);

    Note fresh = sampleNote();
    fresh.id = QStringLiteral("fresh");
    // An id that does not exist yet is inserted instead, making two rows.
    NotesTable::upsert(*db, fresh);
    EXPECT_EQ(count(), 2);
}

TEST_F(RowEngineTest, JoinedRowsAreMappedWithTheirTablePrefix)
{
    NotesTable::insert(*db, sampleNote());
    // The alias prefixes each selected column with its own table name. map then picks the column
    // set by that prefix, and without a prefix it throws on these joined rows.
    const NotesTable other = NotesTable().createAlias(QStringLiteral("other"));
    const QList<SqlRow> rows = db->select(QStringLiteral("SELECT %1, %2 FROM notes JOIN notes AS other ON %3 = %4")
                                              .arg(NotesTable().selectColumns(), other.selectColumns(),
                                                   NotesTable().columnRef(QStringLiteral("id")),
                                                   other.columnRef(QStringLiteral("id"))));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(NotesTable::map(rows.first(), QStringLiteral("notes")), sampleNote());
    EXPECT_EQ(NotesTable::map(rows.first(), QStringLiteral("other")), sampleNote());
    EXPECT_THROW(NotesTable::map(rows.first()), std::runtime_error);

    EXPECT_EQ(NotesTable().createAlias(QStringLiteral("excluded")).columnRef(QStringLiteral("title")),
              QStringLiteral("\"excluded\".\"title\""));
    EXPECT_EQ(other.aliasedName(), QStringLiteral("other"));
    EXPECT_EQ(other.actualTableName(), QStringLiteral("notes"));
}

TEST_F(RowEngineTest, ReadingConvertsStoredValuesOrFails)
{
    // Columns are read by converting what SQLite stored: the integer 42 becomes the text "42", 7.9
    // is cut to 7, the text '120' becomes 120 and the integer 5 becomes "5".
    db->execute(QStringLiteral("INSERT INTO notes (id, title, quantity, amount, priority, body) "
                               "VALUES ('a', 42, 7.9, '120', NULL, 5)"));
    const Note note = NotesTable::selectSingle(*db, QStringLiteral("id = 'a'"));
    EXPECT_EQ(note.title, QStringLiteral("42"));
    EXPECT_EQ(note.quantity, 7);
    EXPECT_EQ(note.amount, 120);
    EXPECT_EQ(note.body, QStringLiteral("5"));
    EXPECT_FALSE(note.priority.has_value());

    // Text that cannot be read as a number fails the whole select.
    db->execute(QStringLiteral("UPDATE notes SET amount = 'douze'"));
    EXPECT_THROW(NotesTable::select(*db), std::runtime_error);
    db->execute(QStringLiteral("UPDATE notes SET amount = 1"));
    // NULL in a column whose field is not optional fails when mapped.
    const QList<SqlRow> withNull = db->select(QStringLiteral("SELECT id, created_at, updated_at, is_synced, deleted_at, "
                                                            "NULL AS title, quantity, body, amount, priority, pinned, "
                                                            "status, secret_code FROM notes"));
    EXPECT_THROW(NotesTable::map(withNull.first()), std::runtime_error);
}

TEST_F(RowEngineTest, BooleanCheckRefusesOtherIntegers)
{
    NotesTable::insert(*db, sampleNote());
    // The boolean CHECK from the create statement refuses 2, and SQLite's error comes back as
    // SqlError.
    EXPECT_THROW(db->execute(QStringLiteral("UPDATE notes SET pinned = 2")), SqlError);
}

TEST_F(RowEngineTest, SelectSingleNeedsExactlyOneRow)
{
    // With no rows, selectSingle throws and selectSingleOrNull returns empty. With two rows, both
    // throw.
    EXPECT_THROW(NotesTable::selectSingle(*db, QStringLiteral("1")), std::runtime_error);
    EXPECT_FALSE(NotesTable::selectSingleOrNull(*db, QStringLiteral("1")).has_value());
    NotesTable::insert(*db, NotesCompanion::insert(QStringLiteral("a"), 1));
    NotesTable::insert(*db, NotesCompanion::insert(QStringLiteral("b"), 1));
    EXPECT_THROW(NotesTable::selectSingleOrNull(*db, QStringLiteral("1")), std::runtime_error);
    // The order "title DESC" with a limit of 1 returns only the "b" row.
    EXPECT_EQ(NotesTable::select(*db, {}, {}, QStringLiteral("title DESC"), 1).first().title, QStringLiteral("b"));
    EXPECT_EQ(NotesTable::deleteWhere(*db, QStringLiteral("title = ?"), {QStringLiteral("a")}), 1);
    EXPECT_EQ(count(), 1);
}

TEST_F(RowEngineTest, ToColumnsLeavesOutEmptyFieldsOfRowsAndAbsentValuesOfCompanions)
{
    Note note = sampleNote();
    note.body.reset();
    // For a row, empty optional fields are left out: body here, and deletedAt, which sampleNote
    // never sets.
    EXPECT_EQ(toColumns(note).names(),
              QStringList({"id", "created_at", "updated_at", "is_synced", "title", "quantity", "amount", "priority",
                           "pinned", "status", "secret_code"}));

    NotesCompanion companion = NotesCompanion::insert(QStringLiteral("t"), 2);
    companion.body = std::nullopt;
    companion.rowid = 9;
    const ColumnValues values = toColumns(companion);
    // For a companion, only present values are listed. A present but empty body is kept as an
    // empty cell, and rowid is listed by name like a column.
    EXPECT_EQ(values.names(), QStringList({"title", "quantity", "body", "rowid"}));
    EXPECT_TRUE(isEmptyCell(values.value(QStringLiteral("body"))));
    EXPECT_EQ(std::get<qint64>(values.value(QStringLiteral("rowid"))), 9);
}

TEST_F(RowEngineTest, TextFormsListFieldsInColumnOrderAndMaskSecrets)
{
    Note note = sampleNote();
    note.body.reset();
    // Empty row fields print as null. Times print in local form to the millisecond, and the masked
    // column prints as ***.
    EXPECT_EQ(toString(note).toStdString(),
              "Note(id: 0b3c9f5e-2a71-4c1e-9d4f-8a6b2c1d0e3f, createdAt: 2024-05-01 14:03:22.000, "
              "updatedAt: 2024-05-02 09:00:00.000, isSynced: true, deletedAt: null, title: Café « spécial », "
              "quantity: -3, body: null, amount: 50000, priority: 2, pinned: false, status: done, secretCode: ***)");
    NotesCompanion companion = NotesCompanion::insert(QStringLiteral("t"), 2);
    companion.updatedAt = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6), Qt::UTC);
    companion.secretCode = QStringLiteral("1234");
    // Absent companion values print as absent, and a UTC time carries its Z.
    EXPECT_EQ(toString(companion).toStdString(),
              "NotesCompanion(id: absent, createdAt: absent, updatedAt: 2024-01-02 03:04:05.006Z, isSynced: absent, "
              "deletedAt: absent, title: t, quantity: 2, body: absent, amount: absent, priority: absent, "
              "pinned: absent, status: absent, secretCode: ***, rowid: absent)");
}

TEST_F(RowEngineTest, EqualValuesHashEqually)
{
    const Note a = sampleNote();
    Note b = sampleNote();
    EXPECT_EQ(a, b);
    // Equal rows must hash equally, so that QSet below keeps one copy of a and sampleNote().
    EXPECT_EQ(qHash(a, 0), qHash(b, 0));
    b.priority = 3;
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a, 0), qHash(b, 0));

    const NotesCompanion c1 = NotesCompanion::insert(QStringLiteral("x"), 1);
    NotesCompanion c2 = NotesCompanion::insert(QStringLiteral("x"), 1);
    EXPECT_EQ(c1, c2);
    EXPECT_EQ(qHash(c1, 0), qHash(c2, 0));
    // A body present and empty is not the same as an absent one.
    c2.body = std::nullopt;
    EXPECT_NE(c1, c2);
    QSet<Note> set{a, sampleNote(), b};
    EXPECT_EQ(set.size(), 2);
}

TEST_F(RowEngineTest, JsonKeepsColumnOrderAndWritesEmptyValuesAsNull)
{
    const Json json = toJson(sampleNote());
    // Keys are read in the order the JSON object keeps them, and the expected list follows the
    // column order.
    std::vector<std::string> keys;
    for (const auto &item : json.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "createdAt", "updatedAt", "isSynced", "deletedAt", "title",
                                              "quantity", "body", "amount", "priority", "pinned", "status",
                                              "secretCode"}));
    EXPECT_TRUE(json["deletedAt"].is_null());
    // secretCode keeps its real value here, since masking applies only to the text form.
    EXPECT_EQ(json.dump(), std::string("{\"id\":\"0b3c9f5e-2a71-4c1e-9d4f-8a6b2c1d0e3f\",\"createdAt\":\"2024-05-01T14:03:22.000\","
                                       "\"updatedAt\":\"2024-05-02T09:00:00.000\",\"isSynced\":true,\"deletedAt\":null,"
                                       "\"title\":\"Café « spécial »\",\"quantity\":-3,\"body\":\"l'été\",\"amount\":50000,"
                                       "\"priority\":2,\"pinned\":false,\"status\":\"done\",\"secretCode\":\"s3cr3t\"}"));
}

// One member change: a discarded JSON value means the member is removed. `accepted` tells whether
// fromJson must succeed.
struct JsonCase
{
    const char *name;
    const char *member;
    Json value;
    bool accepted;
};

class RowFromJsonTest : public RowEngineTest, public ::testing::WithParamInterface<JsonCase>
{
};

TEST_P(RowFromJsonTest, ChecksEachMemberStrictly)
{
    const JsonCase &c = GetParam();
    Json json = toJson(sampleNote());
    if (c.value.is_discarded())
        json.erase(c.member);
    else
        json[c.member] = c.value;
    if (c.accepted)
        EXPECT_NO_THROW(fromJson<Note>(json));
    else
        EXPECT_THROW(fromJson<Note>(json), std::invalid_argument);
}

// The cases show how strict the reading is. Booleans must be JSON booleans, not 0 or 1. Integers
// must be JSON integers: 50000.0 and "50000" are refused, and 2^63 is past qint64's maximum. A
// missing or null optional member is accepted, but a missing or null required one is refused, even
// with a SQL default. Dates can be text with an offset or integer milliseconds, but not fractions.
INSTANTIATE_TEST_SUITE_P(
    Members, RowFromJsonTest,
    ::testing::Values(JsonCase{"missingDeletedAt", "deletedAt", Json(Json::value_t::discarded), true},
                      JsonCase{"nullBody", "body", Json(nullptr), true},
                      JsonCase{"isSyncedOne", "isSynced", Json(1), false},
                      JsonCase{"pinnedZero", "pinned", Json(0), false},
                      JsonCase{"amountWithFraction", "amount", Json(50000.0), false},
                      JsonCase{"amountAsText", "amount", Json("50000"), false},
                      JsonCase{"hugeUnsigned", "amount", Json(std::uint64_t(1) << 63), false},
                      JsonCase{"titleNumber", "title", Json(5), false},
                      JsonCase{"missingTitle", "title", Json(Json::value_t::discarded), false},
                      JsonCase{"nullQuantity", "quantity", Json(nullptr), false},
                      JsonCase{"nullStatusDespiteDefault", "status", Json(nullptr), false},
                      JsonCase{"dateAsMilliseconds", "createdAt", Json(0), true},
                      JsonCase{"dateAsFraction", "createdAt", Json(1.5), false},
                      JsonCase{"dateNotParsable", "createdAt", Json("hier"), false},
                      JsonCase{"dateWithOffset", "updatedAt", Json("2024-05-01T14:03:22+03:00"), true}),
    [](const ::testing::TestParamInfo<JsonCase> &param) { return std::string(param.param.name); });

TEST_F(RowEngineTest, FromJsonReadsMissingNullableAsEmptyAndIntegerDatesAsLocalTime)
{
    Json json = toJson(sampleNote());
    json.erase("deletedAt");
    // An integer date is read as milliseconds since the epoch in local time. 0 at UTC+3 is 03:00
    // on 1 January 1970.
    json["createdAt"] = 0;
    const Note note = fromJson<Note>(json);
    EXPECT_FALSE(note.deletedAt.has_value());
    EXPECT_EQ(note.createdAt.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(note.createdAt.toMSecsSinceEpoch(), 0);
    EXPECT_EQ(note.createdAt, local(1970, 1, 1, 3, 0, 0));

    try {
        json["isSynced"] = 1;
        fromJson<Note>(json);
        FAIL();
    } catch (const std::invalid_argument &error) {
        // The error names the type and field and gives the JSON kind and value it got.
        EXPECT_STREQ(error.what(), "Note.isSynced: expected a boolean, got number 1");
    }
}

} // namespace
