// The shop file taken from its place while the program runs (a folder deleted, a folder
// moved by a synchronisation client, a file replaced): the next sale, rung up and paid
// from the keyboard, must neither vanish into a file nobody will find nor overwrite
// another file; the files are read afresh at their paths, as the next start would.

#include "till/till_by_keyboard_support.h"

#include "core/error/error_of.h"
#include "core/error/shop_file_set_aside_error.h"
#include "l10n/app_localizations.h"
#include "l10n/user_message.h"
#include "support/outside_sql.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace korvi::cashier::test {
namespace {

using namespace Qt::StringLiterals;

// The ids of the sales in the file at `path`, read by a connection of the test's own
// opened on it afresh; nothing when it holds no shop.
std::optional<QSet<QString>> salesIn(const QString &path)
{
    sqlite3 *raw = nullptr;
    std::optional<QSet<QString>> ids;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(raw, "SELECT id FROM sales", -1, &stmt, nullptr) == SQLITE_OK) {
        ids.emplace();
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ids->insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return ids;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

enum class TakenAway { FolderDeleted, FolderRenamed, FileDeletedAlone };

// The program's window over a shop kept, as the program keeps it, in a "Documents"
// folder of its own, with the till ready for a keyboard.
class ShopFileTakenAwayTest : public TillByKeyboardTest
{
protected:
    void SetUp() override
    {
        TillByKeyboardTest::SetUp();
        if (HasFatalFailure())
            return;
        // As in the program, the routed pages are the central part of a main window, and
        // the messages show over them, whatever page comes next.
        m_window.setCentralWidget(router().view());
        ASSERT_TRUE(ui::test::showActive(&m_window, QSize(1280, 720)));
        search()->setFocus();
        ASSERT_TRUE(atTillSearch());
    }

    // True when the message at the bottom of the window is shown above the page.
    bool messageOnTop()
    {
        ui::SnackBar *bar = ui::SnackBar::current(&m_window);
        if (!bar || !bar->isVisible())
            return false;
        QWidget *shown = m_window.childAt(bar->geometry().center());
        return shown == bar || bar->isAncestorOf(shown);
    }
    // Once the message has found its place over the page now shown.
    void grabWindow(const QString &name)
    {
        QTest::qWait(300);
        ui::test::grabForLooking(&m_window, name);
    }

    void configure(app::AppContainer::Options &options) override
    {
        options.openDatabase = [this](const QString &name) {
            return data::AppDatabase::open(QDir(documents()).filePath(name + u".sqlite"_s), data::shopSchema());
        };
    }

    QString documents() const { return m_home.filePath(u"Documents"_s); }
    QString shopPath() const { return QDir(documents()).filePath(u"shop_a.sqlite"_s); }

    // Two sales recorded by the sales repository, as the till records them.
    QSet<QString> twoSales()
    {
        QSet<QString> ids;
        for (int i = 0; i < 2; ++i)
            ids.insert(recordSale(cartOf(u"Savon"_s, 1, 1500), cashier, {}, session.id).id);
        return ids;
    }

    // The soap scanned, then paid in cash from the keyboard; its id once the success
    // screen shows it.
    QString sellSoapByKeyboard()
    {
        scan(QString::fromLatin1(soapCode));
        EXPECT_TRUE(cartHolds(1, 1500));
        return payByKeyboard().sale.id;
    }

    void closeShop() { container().appDatabaseProvider()->close().waitForFinished(); }

    QString movedFolder() const { return m_home.filePath(u"Documents synchronisés"_s); }

    void takeAway(TakenAway how)
    {
        switch (how) {
        case TakenAway::FolderDeleted:
            ASSERT_TRUE(QDir(documents()).removeRecursively());
            break;
        case TakenAway::FolderRenamed:
            ASSERT_TRUE(QDir().rename(documents(), movedFolder()));
            break;
        case TakenAway::FileDeletedAlone:
            // The log and its index stay behind, as the program's own.
            ASSERT_TRUE(QFile::remove(shopPath()));
            ASSERT_TRUE(QFile::exists(shopPath() + u"-wal"_s));
            break;
        }
        ASSERT_FALSE(QFile::exists(shopPath()));
    }

    // Two sales, the file taken away `how`, then two sales from the keyboard: the first
    // puts the file back at its place and says so, and the file read afresh at its path
    // holds all four, while open and once closed.
    void sellAcrossPutBack(TakenAway how)
    {
        const QSet<QString> before = twoSales();
        QSignalSpy incidents(&container(), &app::AppContainer::shopFileIncident);
        takeAway(how);

        const QString sold = sellSoapByKeyboard();
        ASSERT_FALSE(sold.isEmpty());
        EXPECT_EQ(snackOver(router().view()),
                  l10n::AppLocalizations::of().shopFilePutBack(QDir::toNativeSeparators(shopPath())));
        EXPECT_TRUE(messageOnTop());
        grabWindow(u"shop_file_put_back"_s);
        EXPECT_EQ(incidents.size(), 1);
        if (!incidents.isEmpty()) {
            const auto incident = incidents.at(0).at(0).value<data::ShopFileIncident>();
            EXPECT_EQ(incident.kind, data::ShopFileIncident::Kind::PutBack);
            EXPECT_EQ(incident.filePath, shopPath());
        }

        // The till goes on selling there.
        newSaleThenNextScan();
        const QString after = payByKeyboard().sale.id;
        ASSERT_FALSE(after.isEmpty());
        EXPECT_EQ(incidents.size(), 1) << "put back once";

        const QSet<QString> every = before + QSet<QString>{sold, after};
        EXPECT_EQ(salesIn(shopPath()), every);
        if (how == TakenAway::FolderRenamed) {
            EXPECT_EQ(salesIn(QDir(movedFolder()).filePath(u"shop_a.sqlite"_s)), before)
                << "the file moved away is whole on its own";
        }
        // Closed as at the end of the day: the file alone holds every sale for the next
        // start.
        closeShop();
        EXPECT_FALSE(QFile::exists(shopPath() + u"-wal"_s));
        EXPECT_EQ(salesIn(shopPath()), every);
    }

    QTemporaryDir m_home;
    QMainWindow m_window;
};

TEST_F(ShopFileTakenAwayTest, AFolderDeletedIsPutBackWithEverySale)
{
    sellAcrossPutBack(TakenAway::FolderDeleted);
}

TEST_F(ShopFileTakenAwayTest, AFolderRenamedIsPutBackWithEverySale)
{
    sellAcrossPutBack(TakenAway::FolderRenamed);
}

TEST_F(ShopFileTakenAwayTest, AFileDeletedAloneIsPutBackWithEverySale)
{
    sellAcrossPutBack(TakenAway::FileDeletedAlone);
}

TEST_F(ShopFileTakenAwayTest, AFileReplacedIsLeftAloneTheShopIsSavedBesideItAndSalesAreRefused)
{
    const QSet<QString> before = twoSales();
    // Another shop file put at the place, as a synchronisation client or a copy from
    // another computer does: in one step, over the open one.
    const QString other = m_home.filePath(u"autre.sqlite"_s);
    korvi::test::runOutside(other, "CREATE TABLE autre (note TEXT); INSERT INTO autre VALUES ('à garder');");
    const QByteArray otherBytes = bytesOf(other);
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(shopPath()).constData()), 0);
    QSignalSpy incidents(&container(), &app::AppContainer::shopFileIncident);

    scan(QString::fromLatin1(soapCode));
    ASSERT_TRUE(cartHolds(1, 1500));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(tabTo(u"payment-confirm"_s));
    press(Qt::Key_Return);

    ASSERT_TRUE(waitUntil([&] { return incidents.size() == 1; }));
    const auto incident = incidents.at(0).at(0).value<data::ShopFileIncident>();
    EXPECT_EQ(incident.kind, data::ShopFileIncident::Kind::SetAside);
    const QString copy = incident.copyPath;
    EXPECT_EQ(QFileInfo(copy).absolutePath(), documents());
    EXPECT_TRUE(QRegularExpression(u"^shop_a copie du \\d{4}-\\d\\d-\\d\\d \\d\\dh\\d\\d\\.sqlite$"_s)
                    .match(QFileInfo(copy).fileName())
                    .hasMatch())
        << copy.toStdString();
    const QString refusal
        = l10n::AppLocalizations::of().errorShopFileSetAside(QDir::toNativeSeparators(copy), u"shop_a.sqlite"_s);
    EXPECT_TRUE(waitUntil([&] { return snackOver(router().view()) == refusal; }))
        << snackOver(router().view()).toStdString();
    EXPECT_TRUE(messageOnTop());
    grabWindow(u"shop_file_set_aside"_s);
    EXPECT_EQ(router().location(), u"/checkout"_s) << "no success for a sale nobody would find";
    EXPECT_TRUE(cart().state().isNotEmpty()) << "the cart waits";

    // The other file is as it came; nothing of the shop's is left beside it.
    EXPECT_EQ(bytesOf(shopPath()), otherBytes);
    EXPECT_FALSE(QFile::exists(shopPath() + u"-wal"_s));
    EXPECT_FALSE(QFile::exists(shopPath() + u"-shm"_s));
    EXPECT_EQ(salesIn(copy), before);

    // Every further write is refused with the same words; the shop still reads.
    std::exception_ptr refused;
    try {
        recordSale(cartOf(u"Savon"_s, 1, 1500), cashier, {}, session.id);
    } catch (...) {
        refused = std::current_exception();
    }
    EXPECT_NE(core::errorAs<core::ShopFileSetAsideError>(refused), nullptr);
    EXPECT_EQ(l10n::userMessage(refused), refusal);
    EXPECT_EQ(salesCount(), 2);

    closeShop();
    EXPECT_FALSE(QFile::exists(copy + u"-wal"_s)) << "the copy alone holds the shop";
    EXPECT_EQ(salesIn(copy), before);
    EXPECT_EQ(bytesOf(shopPath()), otherBytes);
    EXPECT_EQ(incidents.size(), 1);
}

} // namespace
} // namespace korvi::cashier::test
