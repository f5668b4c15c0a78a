/*
 * Drives the product revenue screen end to end on a fixture shop database with a fixed clock.
 * Sales are written through the sales repository with a chosen date, the screen is opened through
 * the router, and its labels, model rows, buttons and exports are checked. The fixture routes
 * every document output to one recording output, so exports can be inspected or made to cancel or
 * fail. The tests cover ranking, sorting and search, month navigation, live updates after a new
 * sale, CSV and PDF export, the twelve-month sheet of a product, leaving with Escape, the layout
 * at 1280×720, and the refusal shown to a cashier.
 */
#include "features/revenue/product_revenue_screen.h"

#include "app/routes/shell_setup.h"
#include "core/sale/cart.h"
#include "data/repositories/sales/sales_repository.h"
#include "features/common/document_output_entry.h"
#include "features/revenue/product_months_chart.h"
#include "features/revenue/product_months_sheet.h"
#include "features/revenue/product_revenue_model.h"
#include "support/recording_output.h"
#include "support/stock_screen_fixture.h"
#include "ui/bottom_sheet.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvi::revenue {
namespace {

using korvi::test::await;
using korvi::test::waitUntil;

// One cart line. Price and cost are per unit in Ar, and qtyMilli is in thousandths of a unit, so
// 2000 is 2 units and Café's 2 × 45 000 makes 90 000.
struct Line
{
    QString id;
    QString name;
    qint64 price;
    qint64 cost;
    qint64 qtyMilli;
};

// The revenue by product on a real shop file whose clock reads 15 June 2024 at 10:30;
// documents go to `output`.
class ProductRevenueScreenTest : public korvi::test::StockScreenFixture
{
protected:
    void SetUp() override
    {
        StockScreenFixture::SetUp();
        // Every screen that asks for a document output gets the same recording output, whatever
        // parent widget it passes. The lambda holds its own copy of the shared pointer.
        common::setDocumentOutputFactory(container(), [out = output](QWidget *) { return out; });
    }

    void TearDown() override
    {
        // Closes every window except the router's view, such as sheets left open by a test, before
        // the fixture is torn down.
        ui::test::closeWindowsBut(router().view());
        StockScreenFixture::TearDown();
    }

    static QDateTime on(int month, int day, int year = 2024)
    {
        // Returns 9:00 local time on the given day. The default year keeps dates in the fixture's
        // 2024.
        return QDateTime(QDate(year, month, day), QTime(9, 0), Qt::LocalTime);
    }

    void sell(const QList<Line> &lines, const QDateTime &when)
    {
        core::Cart cart(core::CartKind::service);
        for (const Line &line : lines)
            cart = cart.addItem(line.id, line.name, line.price, line.cost, line.qtyMilli, 0);
        // The repository's clock returns `when`, so the sale is dated that day rather than the
        // fixture's 15 June.
        data::SalesRepository sales(*container().appDatabaseProvider(), [when] { return when; });
        // Blocks until the sale is stored, so whatever runs next already sees it.
        await(sales.createSale(cart.withPaymentMethod(QStringLiteral("cash")), user.id, std::nullopt, {}));
    }

    // June: four products, one of each margin class; May: some rice.
    void sellTheMonths()
    {
        // June revenue is Café 2 × 45 000 = 90 000 (margin 7200, 8 %), Riz 50 × 1200 = 60 000
        // (7500, 12.5 %), Savon 8 × 5000 = 40 000 (8000, 20 %) and Cafetière 30 000 (-5000), for a
        // total of 220 000. May holds only Riz: 10 × 1200 = 12 000.
        sell({{"cafe", "Café moulu", 45'000, 41'400, 2000}, {"riz", "Riz", 1'200, 1'050, 50'000}}, on(6, 3));
        sell({{"savon", "Savon", 5'000, 4'000, 8000}}, on(6, 4));
        sell({{"cafetiere", "Cafetière", 30'000, 35'000, 1000}}, on(6, 10));
        sell({{"riz", "Riz", 1'200, 1'050, 10'000}}, on(5, 28));
    }

    ProductRevenueScreen *openScreen()
    {
        auto *screen = open<ProductRevenueScreen>(QStringLiteral("/reports/products"));
        // The model fills asynchronously, so waiting for a first row keeps tests from reading an
        // empty list. A screen that failed to open comes back null and is returned as is.
        if (screen)
            waitUntil([screen] { return screen->model()->rowCount() > 0; });
        return screen;
    }

    template<class T = QLabel>
    T *find(const QString &name)
    {
        // Looks up a child of the current screen by object name, as a label unless another type is
        // given.
        return router().currentScreen()->findChild<T *>(name);
    }
    QString text(const QString &name)
    {
        auto *label = find(name);
        return label ? label->text() : QStringLiteral("<none>");
    }

    QStringList shownNames(ProductRevenueScreen *screen)
    {
        QStringList names;
        for (const data::ProductRevenue &row : screen->model()->rows())
            names.append(row.name);
        return names;
    }

    bool emptyShown() { return find(QStringLiteral("product-revenue-empty"))->isVisible(); }

    void search(const QString &query)
    {
        auto *field = find<QLineEdit>(QStringLiteral("product-revenue-search"));
        // Typed as a whole: the test keyboard has no accented keys.
        field->setText(query);
    }

    void look(const QString &name)
    {
        // Lets pending events run a few times so that layout and painting settle before the grab.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        grab(name);
    }

    // Shared with the output factory. It records save requests and shared files, and takes the
    // answer a test sets to make a save cancel or fail.
    std::shared_ptr<korvi::test::RecordingOutput> output = std::make_shared<korvi::test::RecordingOutput>();
};

TEST_F(ProductRevenueScreenTest, RanksTheMonthSortsAndSearches)
{
    sellTheMonths();
    ProductRevenueScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // The figures cover June because of the fixture's clock, and the total is the 220 000 from
    // sellTheMonths.
    EXPECT_EQ(text(QStringLiteral("product-revenue-month")), QStringLiteral("Juin 2024"));
    EXPECT_EQ(text(QStringLiteral("product-revenue-total")), QStringLiteral("220 000 Ar"));
    EXPECT_EQ(text(QStringLiteral("product-revenue-count")), QStringLiteral("4 produits vendus"));
    EXPECT_EQ(shownNames(screen), (QStringList{"Café moulu", "Riz", "Savon", "Cafetière"}));
    const QList<data::ProductRevenue> &rows = screen->model()->rows();
    EXPECT_EQ(rows.at(1).revenue, 60'000);
    // Riz's margin is 60 000 − 50 × 1050 = 7500, and its share is 60 000 / 220 000 ≈ 27 %.
    EXPECT_EQ(rows.at(1).margin, 7'500);
    EXPECT_EQ(productRevenueDetails(rows.at(1), screen->model()->month().total),
              QStringLiteral("50 unités · Marge estimée 7 500 Ar · 27 %"));
    // Café at 8 %, Riz at 12.5 %, Savon at 20 % and Cafetière at a loss give one row per badge
    // class.
    EXPECT_EQ(marginBadgeText(rows.at(0).health()), QStringLiteral("MARGE TRÈS FAIBLE"));
    EXPECT_EQ(marginBadgeText(rows.at(1).health()), QStringLiteral("À SURVEILLER"));
    EXPECT_EQ(marginBadgeText(rows.at(2).health()), QString());
    EXPECT_EQ(marginBadgeText(rows.at(3).health()), QStringLiteral("VENTE À PERTE"));
    EXPECT_FALSE(emptyShown());
    look(QStringLiteral("product_revenue"));

    click(find<QAbstractButton>(QStringLiteral("product-revenue-sort-qty")));
    EXPECT_EQ(shownNames(screen), (QStringList{"Riz", "Savon", "Café moulu", "Cafetière"}));
    click(find<QAbstractButton>(QStringLiteral("product-revenue-sort-margin")));
    EXPECT_EQ(shownNames(screen), (QStringList{"Savon", "Riz", "Café moulu", "Cafetière"}));
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("product-revenue-sort-margin"))->isChecked());
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("product-revenue-sort-revenue"))->isChecked());
    click(find<QAbstractButton>(QStringLiteral("product-revenue-sort-revenue")));

    // The search filters only the shown rows, and the total, count and shares keep measuring the
    // whole month.
    search(QStringLiteral("  CAFÉ "));
    EXPECT_EQ(shownNames(screen), (QStringList{"Café moulu"}));
    // The shares and the summary still measure the whole month.
    EXPECT_EQ(screen->model()->month().total, 220'000);
    search(QStringLiteral("cafe"));
    EXPECT_EQ(shownNames(screen), (QStringList{"Cafetière"}));
    // With no match, the empty label shows the month's empty text while the summary still reads
    // June's figures.
    search(QStringLiteral("thé"));
    EXPECT_TRUE(shownNames(screen).isEmpty());
    EXPECT_TRUE(emptyShown());
    EXPECT_EQ(text(QStringLiteral("product-revenue-empty")), QStringLiteral("Aucune vente ce mois-ci"));
    EXPECT_EQ(text(QStringLiteral("product-revenue-total")), QStringLiteral("220 000 Ar"));
    EXPECT_EQ(text(QStringLiteral("product-revenue-count")), QStringLiteral("4 produits vendus"));
    look(QStringLiteral("product_revenue_no_match"));
}

TEST_F(ProductRevenueScreenTest, MovesBetweenMonthsButNotIntoTheFuture)
{
    sellTheMonths();
    ProductRevenueScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    auto *previous = find<QAbstractButton>(QStringLiteral("product-revenue-previous-month"));
    auto *next = find<QAbstractButton>(QStringLiteral("product-revenue-next-month"));
    // The clock is in June 2024, so there is no later month, and shiftMonth(1) is refused just as
    // the disabled button is.
    EXPECT_FALSE(next->isEnabled());
    screen->shiftMonth(1);
    EXPECT_EQ(text(QStringLiteral("product-revenue-month")), QStringLiteral("Juin 2024"));

    click(previous);
    EXPECT_EQ(text(QStringLiteral("product-revenue-month")), QStringLiteral("Mai 2024"));
    // Navigation changes the month label at once but loads the figures asynchronously, hence the
    // wait.
    waitUntil([&] { return text(QStringLiteral("product-revenue-total")) == QStringLiteral("12 000 Ar"); });
    EXPECT_EQ(text(QStringLiteral("product-revenue-total")), QStringLiteral("12 000 Ar"));
    EXPECT_EQ(text(QStringLiteral("product-revenue-count")), QStringLiteral("1 produit vendu"));
    EXPECT_TRUE(next->isEnabled());

    // Back across January into the year before, where nothing was sold.
    for (int i = 0; i < 5; ++i)
        click(previous);
    // Five steps back from May are April, March, February, January, then December 2023.
    EXPECT_EQ(text(QStringLiteral("product-revenue-month")), QStringLiteral("Décembre 2023"));
    waitUntil([&] { return text(QStringLiteral("product-revenue-total")) == QStringLiteral("0 Ar"); });
    EXPECT_EQ(text(QStringLiteral("product-revenue-count")), QStringLiteral("Aucun produit vendu"));
    EXPECT_TRUE(emptyShown());
    look(QStringLiteral("product_revenue_empty_month"));
    click(next);
    // One step forward from December 2023 lands on 1 January 2024 at midnight.
    EXPECT_EQ(screen->month(), QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::LocalTime));
}

TEST_F(ProductRevenueScreenTest, FollowsASaleRecordedWhileOpen)
{
    sellTheMonths();
    ProductRevenueScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // 20 000 thousandths are 20 units × 5000, which adds 100 000. Savon reaches 140 000, passing
    // Café's 90 000, and the total becomes 320 000.
    sell({{"savon", "Savon", 5'000, 4'000, 20'000}}, on(6, 15));
    // The open screen reloads on its own after the sale, and the wait gives it time to do so.
    waitUntil([&] { return text(QStringLiteral("product-revenue-total")) == QStringLiteral("320 000 Ar"); });
    EXPECT_EQ(text(QStringLiteral("product-revenue-total")), QStringLiteral("320 000 Ar"));
    EXPECT_EQ(shownNames(screen).first(), QStringLiteral("Savon"));
}

TEST_F(ProductRevenueScreenTest, ExportsTheListShownAsCsvAndPdf)
{
    sellTheMonths();
    ProductRevenueScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    click(find<QAbstractButton>(QStringLiteral("product-revenue-sort-qty")));
    search(QStringLiteral("a"));
    // The list is sorted by quantity (8, 2, 1 units) and filtered to names containing "a", which
    // drops Riz.
    ASSERT_EQ(shownNames(screen), (QStringList{"Savon", "Café moulu", "Cafetière"}));

    QTemporaryDir dir;
    // The recording output writes the CSV to this path.
    output->savePath = dir.filePath(QStringLiteral("ventes.csv"));
    click(find<QAbstractButton>(QStringLiteral("product-revenue-export-csv")));
    EXPECT_EQ(snack(), QStringLiteral("Enregistré : ") + output->savePath);
    ASSERT_EQ(output->saveAsked.size(), 1);
    EXPECT_EQ(output->saveAsked.first().suggestedFileName, QStringLiteral("korvi-ca-produits-2024-06.csv"));
    QFile file(output->savePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with a UTF-8 byte order mark, which is stripped before splitting. Rows end
    // in CRLF and fields are separated by semicolons.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Shares are over the 160 000 exported: 40 000 gives 25, 90 000 gives 56.25, rounded to 56,
    // and 30 000 gives 18.75, rounded to 19. Quantities are whole units and margins keep their
    // sign.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Only the rows shown, in their order; the shares are of the rows exported.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Produit;Quantité vendue;CA;Marge estimée;Part du CA"),
                                  QStringLiteral("Savon;8;40000;8000;25"),
                                  QStringLiteral("Café moulu;2;90000;7200;56"),
                                  QStringLiteral("Cafetière;1;30000;-5000;19")}));
    EXPECT_FALSE(screen->isBusy());

    // A second press while the PDF is still being written does nothing.
    click(find<QAbstractButton>(QStringLiteral("product-revenue-export-pdf")));
    // The PDF click leaves the screen busy while the document is produced.
    EXPECT_TRUE(screen->isBusy());
    // Both calls arrive while the screen is busy and change nothing, so exactly one PDF is shared
    // and no further save is asked.
    screen->exportList(true);
    screen->exportList(false);
    // Allows up to 10 seconds, since writing the PDF can be slow.
    waitUntil([&] { return !screen->isBusy() && !output->shared.isEmpty(); }, 10000);
    // Extra event passes let any stray second export surface before the counts are checked.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(output->shared.size(), 1);
    EXPECT_EQ(output->saveAsked.size(), 1);
    EXPECT_EQ(output->shared.first().fileName, QStringLiteral("korvi-ca-produits-2024-06.pdf"));
    EXPECT_TRUE(output->shared.first().pdf.startsWith("%PDF"));
}

TEST_F(ProductRevenueScreenTest, AFailedExportSaysSoAndLeavesTheScreenUsable)
{
    sellTheMonths();
    ProductRevenueScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // A cancelled save says nothing.
    output->answer = korvi::test::RecordingOutput::Answer::Cancel;
    click(find<QAbstractButton>(QStringLiteral("product-revenue-export-csv")));
    // Waits 500 ms for a snack bar and expects none after a cancel.
    EXPECT_EQ(snack(500), QString());
    EXPECT_EQ(output->saveAsked.size(), 1);
    EXPECT_FALSE(screen->isBusy());

    output->answer = korvi::test::RecordingOutput::Answer::Fail;
    click(find<QAbstractButton>(QStringLiteral("product-revenue-export-pdf")));
    // A failing PDF export reports "Export impossible" and releases the busy state, so the CSV
    // button is enabled again.
    EXPECT_EQ(snack(10000), QStringLiteral("Export impossible"));
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("product-revenue-export-csv"))->isEnabled());
    // The save dialog fails as well this time.
    ui::SnackBar *bar = ui::SnackBar::showMessage(router().view(), QStringLiteral("-"));
    click(find<QAbstractButton>(QStringLiteral("product-revenue-export-csv")));
    waitUntil([&] { return bar->message() != QStringLiteral("-"); });
    EXPECT_EQ(bar->message(), QStringLiteral("Export impossible"));
    EXPECT_FALSE(screen->isBusy());
}

TEST_F(ProductRevenueScreenTest, ARowOpensItsTwelveMonths)
{
    sellTheMonths();
    // Riz sells 5 × 1200 = 6000 in July 2023, the oldest of the twelve months ending June 2024,
    // while the June 2023 sale falls outside that window.
    sell({{"riz", "Riz", 1'200, 1'050, 5'000}}, on(7, 20, 2023)); // the first of the twelve months
    sell({{"riz", "Riz", 1'200, 1'050, 5'000}}, on(6, 20, 2023)); // one month too early
    ProductRevenueScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    auto *list = find<QListView>(QStringLiteral("product-revenue-list"));
    // Row 1 is Riz in revenue order.
    const QModelIndex riz = screen->model()->index(1, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(riz).center());
    auto *sheet = surface<ui::BottomSheet>();
    ASSERT_NE(sheet, nullptr);
    auto *months = qobject_cast<ProductMonthsSheet *>(sheet->content());
    ASSERT_NE(months, nullptr);
    // The months load asynchronously, and twelve bars mean they have arrived.
    waitUntil([&] { return months->chart()->barHeights().size() == 12; });
    EXPECT_EQ(months->findChild<QLabel *>(QStringLiteral("product-months-name"))->text(), QStringLiteral("Riz"));
    // July 2023 6 000, May 2024 12 000, June 2024 60 000.
    const QList<int> expected{11, 3, 3, 3, 3, 3, 3, 3, 3, 3, 22, 110};
    // Heights are measured against June's 60 000 as 110: 6000 gives 11, 12 000 gives 22, and empty
    // months get the minimum of 3, oldest first.
    EXPECT_EQ(months->chart()->barHeights(), expected);
    QList<bool> current(12, false);
    current.last() = true;
    // Only the last bar, the current month, is highlighted.
    EXPECT_EQ(months->chart()->highlighted(), current);
    const auto label = [&](const QString &name) { return months->findChild<QLabel *>(name)->text(); };
    // The month rows below run newest first: index 0 is June 2024, and index 2 is April 2024, with
    // nothing sold.
    EXPECT_EQ(label(QStringLiteral("product-months-month-0")), QStringLiteral("Juin 2024"));
    EXPECT_EQ(label(QStringLiteral("product-months-qty-0")), QStringLiteral("50"));
    EXPECT_EQ(label(QStringLiteral("product-months-revenue-0")), QStringLiteral("60 000 Ar"));
    EXPECT_EQ(label(QStringLiteral("product-months-month-1")), QStringLiteral("Mai 2024"));
    EXPECT_EQ(label(QStringLiteral("product-months-month-2")), QStringLiteral("Avril 2024"));
    EXPECT_EQ(label(QStringLiteral("product-months-qty-2")), QStringLiteral("0"));
    EXPECT_EQ(label(QStringLiteral("product-months-revenue-2")), QStringLiteral("0 Ar"));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ui::test::grabForLooking(sheet, QStringLiteral("product_months_sheet"));
    grab(QStringLiteral("product_months_over_screen"));
    QTest::keyClick(sheet, Qt::Key_Escape);
    // Escape closes the sheet.
    waitUntil([&] { return !sheet || !sheet->isVisible(); });
}

TEST_F(ProductRevenueScreenTest, AProductSoldOnlyThisMonthFillsOneBar)
{
    sell({{"the", "Thé vert", 9'000, 4'000, 3000}}, on(6, 1));
    // The sheet is built directly from a product id and name, without going through the screen.
    auto sheet = std::make_unique<ProductMonthsSheet>(container(), QStringLiteral("the"), QStringLiteral("Thé vert"));
    waitUntil([&] { return sheet->chart()->barHeights().size() == 12; });
    // 3 units × 9000 = 27 000, all in June, so June is its own reference at 110 and the other
    // eleven months show the minimum of 3.
    QList<int> expected(11, 3);
    expected.append(110);
    EXPECT_EQ(sheet->chart()->barHeights(), expected);
    EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("product-months-revenue-0"))->text(),
              QStringLiteral("27 000 Ar"));
    EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("product-months-revenue-1"))->text(), QStringLiteral("0 Ar"));
}

TEST_F(ProductRevenueScreenTest, EscapeLeavesTheScreen)
{
    // Opens the report over /inventory, and Escape must take the router off the report screen.
    router().go(QStringLiteral("/inventory"));
    open<ProductRevenueScreen>(QStringLiteral("/reports/products"));
    QTest::keyClick(router().view(), Qt::Key_Escape);
    waitUntil([&] { return qobject_cast<ProductRevenueScreen *>(router().currentScreen()) == nullptr; });
    EXPECT_EQ(qobject_cast<ProductRevenueScreen *>(router().currentScreen()), nullptr);
}

TEST_F(ProductRevenueScreenTest, AtTheSmallestWindowTheCardsFitBesideTheScrollBar)
{
    // The program's frame, its rail beside the page, at the smallest window it allows.
    app::installShell(router(), container());
    router().view()->resize(1280, 720);
    // A few weeks of a new shop: twenty-odd sales of a dozen products.
    for (int i = 0; i < 22; ++i) {
        // Product k (0 to 11) sells at 1000 + 250k Ar with a cost of 700 + 200k, in quantities of
        // 1, 1.5 or 2 units, on days 1 to 14 of June. That gives twelve products and so twelve
        // rows.
        const int product = i % 12;
        sell({{QStringLiteral("p%1").arg(product), QStringLiteral("Produit numéro %1").arg(product + 1),
               1'000 + 250 * product, 700 + 200 * product, 1000 + 500 * (i % 3)}},
             on(6, 1 + i % 14));
    }
    ProductRevenueScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->model()->rowCount() == 12; }));
    auto *list = find<QListView>(QStringLiteral("product-revenue-list"));
    // Enough rows call for a vertical scroll bar, and the checks below only mean something once it
    // shows.
    ASSERT_TRUE(waitUntil([&] { return list->verticalScrollBar()->isVisible(); }));
    QCoreApplication::processEvents();

    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    // The left edge of the vertical bar, in the list's coordinates.
    const int barLeft = list->verticalScrollBar()->mapTo(list, QPoint()).x();
    for (int row = 0; row < screen->model()->rowCount(); ++row) {
        const QRect card = list->visualRect(screen->model()->index(row, 0));
        // Inside the viewport, whose right edge meets the bar: nothing of the card under it.
        EXPECT_LE(card.right(), list->viewport()->width() - 1) << row;
        // Each card's right edge, mapped into the list, must lie left of the bar.
        EXPECT_LT(list->viewport()->mapTo(list, card.topRight()).x(), barLeft) << row;
    }
    look(QStringLiteral("product_revenue_1280"));
}

class CashierProductRevenueTest : public ProductRevenueScreenTest
{
protected:
    // Set in the constructor, which gtest runs before SetUp.
    CashierProductRevenueTest() { role = QStringLiteral("cashier"); }
};

TEST_F(CashierProductRevenueTest, RefusesACashier)
{
    sellTheMonths();
    // The router may keep a cashier away already; the screen refuses by itself too.
    auto screen = std::make_unique<ProductRevenueScreen>(container(), router());
    screen->resize(1100, 720);
    screen->show();
    auto *refusal = screen->findChild<QLabel *>(QStringLiteral("product-revenue-admin-only"));
    ASSERT_NE(refusal, nullptr);
    EXPECT_TRUE(refusal->isVisible());
    EXPECT_EQ(refusal->text(), QStringLiteral("Réservé à l'administrateur"));
    EXPECT_FALSE(screen->findChild<QLabel *>(QStringLiteral("product-revenue-total"))->isVisible());
    // After 50 ms the model is still empty, meaning the refused screen loaded nothing.
    QTest::qWait(50);
    EXPECT_EQ(screen->model()->rowCount(), 0);
}

} // namespace
} // namespace korvi::revenue
