/*
 * Drives the product label screen in a shown window against a temporary shop database, a products
 * repository over it and a recording output that keeps what is printed or shared. Each test adds
 * products through the repository, opens the screen on a product id and waits until it stops
 * loading. It then checks the stored code, widgets found by object name, the QR symbols decoded
 * from a grab of the preview or from the rendered PDF, and the closed signal. SQL run straight on
 * the database sets up states the repository would not make, such as rows marked synced or a
 * trigger that makes updates fail.
 */
#include "features/products/label/product_label_screen.h"

#include "data/repositories/catalog/products_repository.h"
#include "support/pdf_file.h"
#include "support/qr_decoder.h"
#include "support/recording_output.h"
#include "support/shop_db.h"
#include "support/ui_test_support.h"
#include "ui/clamped_label.h"
#include "ui/error_state.h"
#include "ui/snack_bar.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace korvi::products {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::decodeQrSymbols;
using korvi::test::PdfFile;
using korvi::test::RecordingOutput;
using korvi::test::waitUntil;

// Members are built in declaration order, so the shop database exists before the repository that
// is built over it, and the window, as the screen's Qt parent, deletes the last opened screen when
// the fixture ends.
class ProductLabelScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::test::ensureTheme();
        window.resize(1100, 860);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The barcode stays absent unless given, which lets a test choose between a code the screen
    // must make and the product's own code.
    data::Product addProduct(const QString &name, std::optional<QString> barcode = std::nullopt)
    {
        return await(products->createProduct({.name = name, .salePrice = 2500, .barcode = std::move(barcode)}, 10));
    }

    // The screen is a child of the window but not in a layout, so it is sized to the window by
    // hand; tests that reopen delete the previous screen first.
    ProductLabelScreen *open(const QString &productId)
    {
        screen = new ProductLabelScreen(productId, products, output, &window);
        screen->resize(window.size());
        screen->show();
        return screen;
    }
    // False if the screen is still loading when waitUntil gives up.
    bool loaded() { return waitUntil([this] { return !screen->isLoading(); }); }

    template<class T = QWidget>
    T *find(const QString &name)
    {
        T *widget = screen->findChild<T *>(name);
        // EXPECT rather than ASSERT, so a missing name is reported with the name while the caller
        // still gets the null pointer.
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    void click(const QString &name) { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }

    void exec(const QString &sql)
    {
        // Waits for the statement, so its effect is in place before the next step of the test.
        await(shop.db().run([sql](data::SqlConnection &c) { c.execute(sql); }));
    }
    // Dereferences the result of getById, so it is only called with ids of products that exist.
    data::Product stored(const QString &id) { return *await(products->getById(id)); }

    // What a phone pointed at the preview card reads.
    QStringList previewRead() { return decodeQrSymbols(find(u"label-preview"_s)->grab().toImage()); }

    korvi::test::TempShopDatabase shop;
    std::shared_ptr<data::ProductsRepository> products = std::make_shared<data::ProductsRepository>(shop.db());
    std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>();
    QWidget window;
    ProductLabelScreen *screen = nullptr;
};

TEST_F(ProductLabelScreenTest, AProductWithoutCodeGetsAnInternalCodeStoredOnceAndShown)
{
    const data::Product soap = addProduct(u"Savon Nosy"_s);
    // Marking every row synced first means the false isSynced checked below can only come from the
    // code being written.
    exec(u"UPDATE products SET is_synced = 1"_s);
    open(soap.id);
    // Checked right after construction, before the event loop has run the load.
    EXPECT_TRUE(screen->isLoading());
    EXPECT_TRUE(find(u"label-loading"_s)->isVisible());
    ASSERT_TRUE(loaded());

    // An absent code becomes an empty string, which the pattern below rejects instead of the test
    // stopping.
    const QString code = screen->code().value_or(QString());
    // The made code is "KV-" followed by exactly eight uppercase hexadecimal digits.
    EXPECT_TRUE(QRegularExpression(u"^KV-[0-9A-F]{8}$"_s).match(code).hasMatch()) << code.toStdString();
    const data::Product after = stored(soap.id);
    EXPECT_EQ(after.barcode, code);
    EXPECT_FALSE(after.isSynced) << "the new code waits to be sent";

    EXPECT_EQ(find<QLabel>(u"label-code"_s)->text(), code);
    EXPECT_EQ(find<ui::ClampedLabel>(u"label-name"_s)->text(), u"Savon Nosy"_s);
    EXPECT_EQ(find<QLabel>(u"label-caption"_s)->text(), u"Aperçu de l'étiquette"_s);
    EXPECT_EQ(find(u"label-qr"_s)->size(), QSize(184, 184));
    // Exactly one symbol is read from the preview, and it holds the code.
    EXPECT_EQ(previewRead(), QStringList{code});
    EXPECT_TRUE(find<QPushButton>(u"label-print"_s)->isEnabled());
    EXPECT_TRUE(find<QPushButton>(u"label-share"_s)->isEnabled());
    ui::test::grabForLooking(screen, u"product-label-screen"_s);

    // Opened again, the screen shows the code stored the first time.
    delete screen;
    // This second open must read the barcode back rather than make a new one.
    open(soap.id);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(screen->code(), code);
}

TEST_F(ProductLabelScreenTest, TheProductsOwnBarcodeIsShownAndEncodedTrimmed)
{
    // The surrounding spaces must be removed both from the shown text and from what the QR symbol
    // holds.
    const data::Product rice = addProduct(u"Riz makalioka"_s, u" 123 "_s);
    open(rice.id);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(screen->code(), u"123"_s);
    EXPECT_EQ(find<QLabel>(u"label-code"_s)->text(), u"123"_s);
    EXPECT_EQ(previewRead(), QStringList{u"123"_s});

    // Accented letters and a slash must survive unchanged into the symbol.
    const data::Product accented = addProduct(u"Crème"_s, u"CRÈME-été/250"_s);
    delete screen;
    open(accented.id);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(previewRead(), QStringList{u"CRÈME-été/250"_s});
}

TEST_F(ProductLabelScreenTest, TheCopiesStayBetweenOneAndNinetyNine)
{
    open(addProduct(u"Savon"_s).id);
    ASSERT_TRUE(loaded());
    // The last QLabel among the copies control's children is taken as the shown number.
    QLabel *number = nullptr;
    for (QLabel *label : find(u"label-copies"_s)->findChildren<QLabel *>())
        number = label;
    ASSERT_NE(number, nullptr);

    // Minus at the starting count of 1 leaves 1, so 1 is both the start and the floor.
    click(u"label-copies-minus"_s);
    EXPECT_EQ(screen->copies(), 1);
    // 120 presses go well past the cap, which holds at 99.
    for (int i = 0; i < 120; ++i)
        click(u"label-copies-plus"_s);
    EXPECT_EQ(screen->copies(), 99);
    EXPECT_EQ(number->text(), u"99"_s);
    click(u"label-copies-minus"_s);
    EXPECT_EQ(screen->copies(), 98);
    EXPECT_EQ(number->text(), u"98"_s);
}

TEST_F(ProductLabelScreenTest, PrintingAndSharingHandOverTheSheetOfTheChosenCopies)
{
    const data::Product soap = addProduct(u"Savon Nosy"_s, u"KV/2026 é"_s);
    open(soap.id);
    ASSERT_TRUE(loaded());
    // Two presses from 1 give 3 copies, so the one page below carries three labels.
    click(u"label-copies-plus"_s);
    click(u"label-copies-plus"_s);
    click(u"label-print"_s);
    ASSERT_EQ(output->printed.size(), 1);
    const PdfFile printed(output->printed.first().pdf);
    EXPECT_EQ(printed.pageCount(), 1);
    // Every one of the three symbols on the page holds the product's own code.
    EXPECT_EQ(decodeQrSymbols(printed.render(1, 100)), QStringList(3, u"KV/2026 é"_s));
    EXPECT_EQ(printed.text().count(u"Savon Nosy"_s), 3);

    click(u"label-share"_s);
    ASSERT_EQ(output->shared.size(), 1);
    // The code comes from typing or scanning: only safe characters reach the file name.
    EXPECT_EQ(output->shared.first().fileName, u"etiquettes_KV2026.pdf"_s);
    EXPECT_EQ(decodeQrSymbols(PdfFile(output->shared.first().pdf).render(1, 100)), QStringList(3, u"KV/2026 é"_s));
    // A successful hand-over shows no message.
    EXPECT_EQ(ui::SnackBar::current(screen), nullptr);
}

TEST_F(ProductLabelScreenTest, AFailedPrintOrShareSaysSoAndLeavesTheScreenUsable)
{
    open(addProduct(u"Savon"_s).id);
    ASSERT_TRUE(loaded());
    // Warnings of this category are expected from the failing output and silenced only until the
    // loop ends.
    QLoggingCategory::setFilterRules(u"korvi.document.warning=false"_s);
    output->answer = RecordingOutput::Answer::Fail;
    // Printing and sharing both fail with the same message and leave their button enabled.
    for (const QString &action : {u"label-print"_s, u"label-share"_s}) {
        click(action);
        ui::SnackBar *bar = ui::SnackBar::current(screen);
        ASSERT_NE(bar, nullptr) << action.toStdString();
        EXPECT_EQ(bar->message(), u"Impression impossible. Réessaie."_s);
        EXPECT_TRUE(find<QPushButton>(action)->isEnabled());
    }
    ui::test::grabForLooking(screen, u"product-label-screen-print-failed"_s);
    QLoggingCategory::setFilterRules(QString());

    // A closed dialog is no failure.
    output->answer = RecordingOutput::Answer::Cancel;
    // The failure message is removed so the check after cancelling sees only a new message.
    delete ui::SnackBar::current(screen);
    click(u"label-print"_s);
    EXPECT_EQ(ui::SnackBar::current(screen), nullptr);
}

TEST_F(ProductLabelScreenTest, AMissingProductClosesTheScreenAndBackClosesItToo)
{
    open(u"no-such-product"_s);
    // The spy is attached after construction but before the event loop delivers the failed lookup.
    QSignalSpy closedMissing(screen, &ProductLabelScreen::closed);
    EXPECT_TRUE(waitUntil([&] { return closedMissing.count() == 1; }));
    EXPECT_FALSE(screen->code());

    delete screen;
    open(addProduct(u"Savon"_s).id);
    ASSERT_TRUE(loaded());
    QSignalSpy closedBack(screen, &ProductLabelScreen::closed);
    click(u"label-back"_s);
    // Back emits closed during the click itself, so the count is checked without waiting.
    EXPECT_EQ(closedBack.count(), 1);
}

TEST_F(ProductLabelScreenTest, AFailedLoadingShowsTheErrorViewAndTryingAgainRecovers)
{
    const data::Product soap = addProduct(u"Savon"_s);
    // The trigger aborts any update of products, so storing a made code for this barcode-less
    // product fails and the load ends in error.
    exec(u"CREATE TRIGGER refuse_update BEFORE UPDATE ON products BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"_s);
    // Warnings from the failed load are silenced only while the screen opens.
    QLoggingCategory::setFilterRules(u"default.warning=false"_s);
    open(soap.id);
    ASSERT_TRUE(loaded());
    QLoggingCategory::setFilterRules(QString());
    EXPECT_FALSE(screen->code());
    auto *failure = find<ui::ErrorState>(u"label-error"_s);
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(failure->titleLabel()->text(), u"Une erreur est survenue"_s);
    EXPECT_TRUE(find(u"label-back"_s)->isVisible()) << "the user can leave";
    ui::test::grabForLooking(screen, u"product-label-screen-failed"_s);

    // With the trigger gone, retry runs the load again and this time the code is stored.
    exec(u"DROP TRIGGER refuse_update"_s);
    QTest::mouseClick(failure->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(screen->code());
    EXPECT_EQ(stored(soap.id).barcode, screen->code());
    EXPECT_TRUE(find(u"label-preview"_s)->isVisible());
}

TEST_F(ProductLabelScreenTest, ALongNameTakesTwoLinesEndedWithAnEllipsis)
{
    // The phrase three times plus a tail is far longer than two lines at this width, forcing the
    // clamp.
    const QString phrase = u"Savon de Marseille extra pur à l'huile d'olive vierge, grand format familial "_s;
    open(addProduct(phrase + phrase + phrase + u"parfum lavande"_s).id);
    ASSERT_TRUE(loaded());
    auto *name = find<ui::ClampedLabel>(u"label-name"_s);
    const QStringList lines = name->displayedLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().endsWith(u'…')) << lines.last().toStdString();
    ui::test::grabForLooking(screen, u"product-label-screen-long-name"_s);
}

} // namespace
} // namespace korvi::products
