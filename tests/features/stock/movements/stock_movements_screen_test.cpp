/*
 * Tests the stock movements journal at "/stock/movements". Movements are written through the stock
 * and sales repositories, then the tests check the screen's list, filter chips, totals and
 * exports. Each opened screen gets a recording output whose answer the test can set to cancel or
 * fail, and which keeps what was shared or saved. Products are made with no stock, so only the
 * test's own movements are listed. Totals are compared with computeMovementTotals, and the CSV
 * with buildMovementsCsv over the shown rows.
 */
#include "core/export/movement_export.h"
#include "core/sale/cart.h"
#include "data/repositories/sales/stock_repository.h"
#include "features/stock/movements/movement_list_model.h"
#include "features/stock/movements/stock_movements_screen.h"
#include "features/stock/stock_widgets.h"
#include "support/pdf_file.h"
#include "support/recording_output.h"
#include "support/stock_screen_fixture.h"
#include "ui/amount_text.h"
#include "ui/choice_chip.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvi::stock {
namespace {

using korvi::test::await;
using korvi::test::RecordingOutput;
using korvi::test::waitUntil;

class StockMovementsScreenTest : public korvi::test::StockScreenFixture
{
protected:
    StockMovementsScreen *openJournal(const QString &query = {})
    {
        // The query is appended as is, so callers pass it with its leading "?".
        auto *screen = open<StockMovementsScreen>(QStringLiteral("/stock/movements") + query);
        if (screen)
            screen->setOutput(output);
        return screen;
    }

    // Waits until the journal lists `count` movements.
    static bool lists(StockMovementsScreen *screen, int count)
    {
        return waitUntil([&] { return screen->model()->rowCount() == count; });
    }

    void entry(const data::Product &product, qint64 milli, std::optional<qint64> cost = std::nullopt,
               QDateTime when = QDateTime(QDate(2024, 6, 3), QTime(8, 5)))
    {
        // Every entry names the same supplier; the cost is optional and the time defaults to a
        // fixed moment inside the default period.
        await(container().stockRepositoryProvider()->recordEntry(when, product.id, milli, QStringLiteral("Grossiste"),
                                                                 cost, user.id));
    }

    void exit(const data::Product &product, qint64 milli)
    {
        // Exits are recorded as breakage at a fixed time by the fixture's user.
        await(container().stockRepositoryProvider()->recordExit(
            std::nullopt, QDateTime(QDate(2024, 6, 4), QTime(17, 45)), product.id, milli,
            core::StockExitReason::casse, std::nullopt, user.id));
    }

    // A product whose only movements are those the test makes (its opening stock is
    // moved into last year).
    data::Product quietProduct(const QString &name, qint64 purchasePrice)
    {
        return await(container().productsRepositoryProvider()->createProduct(
            {.name = name, .purchasePrice = purchasePrice, .salePrice = 2000}, 0));
    }

    // Shared by every screen the test opens, so the checks read what the last export produced.
    std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>();
};

TEST_F(StockMovementsScreenTest, AMonthWithoutMovementShowsZerosAndTheEmptyText)
{
    auto *screen = openJournal();
    ASSERT_NE(screen, nullptr);
    // The defaults are this month on the third period chip and the first type chip, for all types.
    EXPECT_EQ(screen->period(), JournalPeriod::month);
    EXPECT_TRUE(screen->periodChips().at(2)->isChecked());
    EXPECT_TRUE(screen->typeChips().at(0)->isChecked());
    EXPECT_EQ(screen->productLabel()->text(), QStringLiteral("Tous les produits"));
    EXPECT_EQ(screen->inLabel()->text(), QStringLiteral("+0"));
    EXPECT_EQ(screen->outLabel()->text(), QStringLiteral("-0"));
    // No exit yet, so no loss.
    EXPECT_EQ(screen->lossAmount()->amount(), 0);
    EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("Aucun mouvement"));
    EXPECT_TRUE(screen->emptyLabel()->isVisible());
    EXPECT_EQ(screen->emptyLabel()->text(), QStringLiteral("Aucun mouvement sur cette période"));
    grab(QStringLiteral("stock_movements_empty"));
}

TEST_F(StockMovementsScreenTest, TotalsCardsAndTheCsvFollowTheListedMovements)
{
    const data::Product rice = quietProduct(QStringLiteral("Riz"), 1000);
    entry(rice, 2500);
    exit(rice, 1000);
    auto *screen = openJournal();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(lists(screen, 2));
    // +2,5 and -1 are units from 2500 and -1000 thousandths; the loss of 1000 is the broken unit
    // at a purchase price of 1000.
    EXPECT_EQ(screen->inLabel()->text(), QStringLiteral("+2,5"));
    EXPECT_EQ(screen->outLabel()->text(), QStringLiteral("-1"));
    EXPECT_EQ(screen->lossAmount()->amount(), 1000);
    EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("2 mouvements"));
    EXPECT_EQ(screen->totals(), core::computeMovementTotals({{2500, QStringLiteral("entry"), std::nullopt},
                                                             {-1000, QStringLiteral("exit"), 1000}}));

    // Newest first: the exit, stamped after the entry, heads the list.
    const JournalEntry &newest = screen->model()->entryAt(0);
    EXPECT_EQ(newest.kind, core::MovementKind::exit);
    EXPECT_EQ(newest.row.typeLabel, QStringLiteral("Sortie"));
    EXPECT_EQ(newest.row.reasonLabel, QStringLiteral("Casse"));
    // "by" holds the name of the fixture's user.
    EXPECT_EQ(newest.row.by, QStringLiteral("Patron"));
    EXPECT_EQ(screen->model()->entryAt(1).row.reasonLabel, QStringLiteral("Réapprovisionnement"));
    grab(QStringLiteral("stock_movements_list"));

    QTemporaryDir dir;
    // The recording output saves to this path in a temporary directory, and the snack quotes it.
    output->savePath = dir.filePath(QStringLiteral("mouvements.csv"));
    click(screen->csvButton());
    EXPECT_EQ(snack(), QStringLiteral("Enregistré : ") + output->savePath);
    EXPECT_FALSE(screen->isExporting());
    ASSERT_EQ(output->saveAsked.size(), 1);
    // One save request, with a file name built from the export time and the csv extension.
    EXPECT_EQ(output->saveAsked.first().suggestedFileName, QStringLiteral("korvi-mouvements-20240615-1030.csv"));
    QFile saved(output->savePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QList<core::exporting::MovementExportRow> expected;
    for (const JournalEntry &shown : screen->model()->entries())
        expected.append(shown.row);
    // The file must equal the CSV built from exactly the rows the journal shows.
    EXPECT_EQ(saved.readAll(), core::exporting::buildMovementsCsv({}, expected).toUtf8());
}

TEST_F(StockMovementsScreenTest, TypeGroupsAndTheProductSheetFilterTheList)
{
    const data::Product rice = quietProduct(QStringLiteral("Riz"), 1000);
    const data::Product soap = quietProduct(QStringLiteral("Savon"), 500);
    entry(rice, 3000, 1000);
    exit(rice, 1000);
    entry(soap, 2000);
    // Opened for soap only, the journal lists just soap's single entry.
    auto *screen = openJournal(QStringLiteral("?productId=") + soap.id);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(lists(screen, 1));
    EXPECT_EQ(screen->productLabel()->text(), QStringLiteral("Savon"));

    click(screen->productBox());
    grab(QStringLiteral("stock_movements_product_sheet"));
    // Choosing all products clears the product filter.
    chooseInSheet(QStringLiteral("Tous les produits"));
    ASSERT_TRUE(lists(screen, 3));
    EXPECT_FALSE(screen->productId());

    // There are no sales, so the list and the loss go to zero.
    click(screen->typeChips().at(2)); // "Ventes"
    ASSERT_TRUE(lists(screen, 0));
    EXPECT_EQ(screen->lossAmount()->amount(), 0);
    click(screen->typeChips().at(1)); // "Entrées"
    ASSERT_TRUE(lists(screen, 2));
    // With entries only, 3000 + 2000 = 5000 thousandths come in. The entry value of 3000 is the
    // rice entry's 3 units at cost 1000, since the soap entry has no cost.
    EXPECT_EQ(screen->totals().inMilli, 5000);
    EXPECT_EQ(screen->totals().entryValue, 3000);
    // The previous month holds none of these movements.
    click(screen->periodChips().at(3)); // "Mois dernier"
    ASSERT_TRUE(lists(screen, 0));
}

TEST_F(StockMovementsScreenTest, ASaleCancelledInThePeriodShowsItsReceiptNumber)
{
    const data::Product rice = quietProduct(QStringLiteral("Riz"), 1000);
    entry(rice, 5000);
    core::Cart cart(core::CartKind::product);
    // One rice line paid in cash. The sale and its cancellation each move the stock, which with
    // the entry makes three movements.
    cart = cart.addItem(rice.id, rice.name, 2000, 1000, 2000, 5000).withPaymentMethod(QStringLiteral("cash"));
    const data::Sale sale = await(container().salesRepositoryProvider()->createSale(cart, user.id, std::nullopt));
    await(container().salesRepositoryProvider()->cancelSale(QStringLiteral("erreur"), sale.id, user.id));
    auto *screen = openJournal();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(lists(screen, 3));
    const QString number = QString::number(sale.receiptNumber);
    // Waited for, since the reason label may arrive after the rows.
    ASSERT_TRUE(waitUntil([&] {
        return screen->model()->entryAt(0).row.reasonLabel == QStringLiteral("Annulation vente n°") + number;
    }));
    EXPECT_EQ(screen->model()->entryAt(0).row.typeLabel, QStringLiteral("Correction"));
    EXPECT_EQ(screen->model()->entryAt(1).row.reasonLabel, QStringLiteral("Vente n°") + number);
}

TEST_F(StockMovementsScreenTest, AMovementRecordedWhileOpenShowsAtTheTop)
{
    const data::Product rice = quietProduct(QStringLiteral("Riz"), 1000);
    entry(rice, 1000);
    auto *screen = openJournal();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(lists(screen, 1));
    // A later entry, recorded while the journal is open.
    entry(rice, 4000, std::nullopt, QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
    ASSERT_TRUE(lists(screen, 2));
    // The new 4-unit entry is listed first.
    EXPECT_EQ(screen->model()->entryAt(0).row.qtyMilli, 4000);
}

TEST_F(StockMovementsScreenTest, ThePdfCarriesThePeriodAndACancelledSaveShowsNothing)
{
    const data::Product rice = quietProduct(QStringLiteral("Riz"), 1000);
    entry(rice, 2500);
    auto *screen = openJournal();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(lists(screen, 1));

    click(screen->pdfButton());
    ASSERT_TRUE(waitUntil([&] { return !screen->isExporting(); }));
    // Exactly one PDF is shared, named after the export time.
    ASSERT_EQ(output->shared.size(), 1);
    EXPECT_EQ(output->shared.first().fileName, QStringLiteral("korvi-mouvements-20240615-1030.pdf"));
    const QString text = korvi::test::PdfFile(output->shared.first().pdf).text();
    // The PDF names the period and the product; if the check fails, the whole text is printed.
    EXPECT_TRUE(text.contains(QStringLiteral("Ce mois"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Riz"))) << text.toStdString();

    // When the save is cancelled, the export ends and no snack appears.
    output->answer = RecordingOutput::Answer::Cancel;
    click(screen->csvButton());
    ASSERT_TRUE(waitUntil([&] { return !screen->isExporting(); }));
    EXPECT_EQ(snack(500), QString());

    // A failing output reports the failure and clears the exporting state.
    output->answer = RecordingOutput::Answer::Fail;
    click(screen->pdfButton());
    EXPECT_EQ(snack(), QStringLiteral("Export impossible"));
    EXPECT_FALSE(screen->isExporting());
}

class StockMovementsCashierTest : public StockMovementsScreenTest
{
protected:
    // Set in the constructor, so it holds before the fixture's SetUp runs.
    StockMovementsCashierTest() { role = QStringLiteral("cashier"); }
};

TEST_F(StockMovementsCashierTest, OnlyAnAdministratorSeesTheJournal)
{
    auto *screen = openJournal();
    ASSERT_NE(screen, nullptr);
    // A cashier opening the journal gets only the notice, without the export buttons.
    EXPECT_TRUE(screen->adminOnlyLabel()->isVisible());
    EXPECT_EQ(screen->adminOnlyLabel()->text(), QStringLiteral("Réservé à l'administrateur"));
    EXPECT_FALSE(screen->pdfButton()->isVisible());
}

} // namespace
} // namespace korvi::stock
