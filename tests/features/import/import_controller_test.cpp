/*
 * Drives ImportController end to end against a real database and a scripted column-mapping
 * gateway. Each analyze call builds a fresh controller for "user-1", awaits its analysis and
 * returns an ImportState that holds either a ready plan or a failure, which failureOf and planOf
 * split apart. The tests check the order the controller keeps. The file is read and its rows
 * counted before the gateway is asked. The returned mapping is then applied to the rows, and the
 * plan is matched against products already stored. Confirm is tested on a plan taken from an
 * earlier analysis.
 */
#include "import_test_support.h"

#include "core/import/spreadsheet.h"
#include "data/ai/not_configured_ai_gateway.h"
#include "data/local/tables/products_table.h"
#include "data/repositories/import/import_repository.h"
#include "features/import/import_controller.h"
#include "support/container_fixture.h"
#include "support/repository_fixture.h"
#include "support/xlsx_file.h"

namespace korvi::importing::test {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::awaitOnLoop;

class ImportControllerTest : public korvi::test::RepositoryFixture
{
protected:
    // Built over the fixture's database and clock and shared by every controller the tests create,
    // so a plan analysed by one controller can be confirmed by another.
    std::shared_ptr<data::ImportRepository> repository = std::make_shared<data::ImportRepository>(db(), clock());
    // Lives for the whole test, so its call count and last sample add up over every analyze call
    // made in that test.
    ScriptedAiGateway gateway;

    // A new controller per call, so nothing carries from one analysis to the next apart from the
    // database and the gateway passed in.
    ImportState analyze(const QByteArray &bytes, const QString &name, data::AiGateway &using_)
    {
        ImportController controller(using_, repository, u"user-1"_s);
        return awaitOnLoop(controller.analyze(bytes, name));
    }
    // Uses the scripted gateway and, by default, a .csv name, so the bytes are read as CSV.
    ImportState analyze(const QByteArray &bytes, const QString &name = u"produits.csv"_s)
    {
        return analyze(bytes, name, gateway);
    }
    // Empty for any state but ImportFailed, so ASSERT_FALSE(failureOf(state)) means the analysis
    // did not fail.
    static std::optional<ImportFailure> failureOf(const ImportState &state)
    {
        const auto *failed = std::get_if<ImportFailed>(&state);
        return failed ? std::optional(failed->failure) : std::nullopt;
    }
    // std::get throws std::bad_variant_access when the state is not ImportReady, so call it only
    // once the analysis is known to have succeeded.
    static const core::importing::ImportPlan &planOf(const ImportState &state)
    {
        return std::get<ImportReady>(state).plan;
    }
    // Writes straight to the products table, outside the import path, to make a product the plan
    // must then find as existing.
    void storeProduct(const QString &name)
    {
        await(db().run([name](data::SqlConnection &c) { data::ProductsTable::insert(c, data::ProductsCompanion::insert(name)); }));
    }
};

// The loop starts at 1 and stops before count, giving count − 1 product lines; with productsCsv's
// header the file has exactly count rows, e.g. csvOfLines(5000) is 4999 lines plus the header.
// Each line has a name, a sale price of 100 and a stock of 1.
QByteArray csvOfLines(int count)
{
    QStringList lines;
    for (int n = 1; n < count; ++n)
        lines.append(QStringLiteral("Produit %1;;;100;1").arg(n));
    return productsCsv(lines);
}

TEST_F(ImportControllerTest, AnalysesAFileIntoAPlanOfItsSheetWithTheCatalogueKnown)
{
    storeProduct(u"Savon"_s);
    gateway.answer(productsMapping());
    // The stored "Savon" must match the file's "savon" despite the case, and "1 000" is read with
    // its grouping space as 1000.
    const ImportState state = analyze(productsCsv({u"Riz;Aliments;800;1 000;12;blanc;x"_s, u"savon;;;500;;;"_s}));
    ASSERT_FALSE(failureOf(state)) << int(*failureOf(state));
    const core::importing::ImportPlan &plan = planOf(state);
    ASSERT_EQ(plan.newProducts.size(), 1);
    EXPECT_EQ(plan.newProducts.at(0).salePrice, 1000);
    EXPECT_EQ(plan.existingProducts.size(), 1);
    // Only Aliments is new; the second line has no category.
    EXPECT_EQ(plan.newCategoryNames, QStringList{u"Aliments"_s});
    // The function saw the file's one sheet, whole rows, nothing more.
    ASSERT_EQ(gateway.lastSample.size(), 1);
    EXPECT_EQ(gateway.lastSample.at(0).first, u"CSV"_s);
    // Three rows: the header and both product lines.
    EXPECT_EQ(gateway.lastSample.at(0).second.size(), 3);
}

TEST_F(ImportControllerTest, RefusesMoreThan5000RowsOverAllSheetsBeforeAnyRequest)
{
    gateway.answer(productsMapping());
    // 6000 rows counting the header, all on one sheet.
    EXPECT_EQ(failureOf(analyze(csvOfLines(6000))), ImportFailure::tooManyRows);

    // Two sheets of 3000 rows: neither alone passes 5000 but together they do, so the limit is on
    // the sum over all sheets.
    QList<QStringList> rows(3000, QStringList{u"x"_s});
    const QByteArray twoSheets = korvi::test::workbookOf({{u"Un"_s, rows}, {u"Deux"_s, rows}}).bytes();
    EXPECT_EQ(failureOf(analyze(twoSheets, u"p.xlsx"_s)), ImportFailure::tooManyRows);
    // Both refusals came before the gateway was asked.
    EXPECT_EQ(gateway.calls, 0);

    // Exactly 5000 rows is still accepted, and this is the first call the gateway receives.
    EXPECT_FALSE(failureOf(analyze(csvOfLines(5000))));
    EXPECT_EQ(gateway.calls, 1);
}

TEST_F(ImportControllerTest, ReadsTheFirstSheetWhenTheMappingNamesOneTheFileLacks)
{
    // The mapping names a sheet the workbook lacks.
    gateway.answer(productsMapping(u"Inventaire"_s));
    const QByteArray workbook =
        korvi::test::workbookOf({{u"Stock"_s, {{u"Nom"_s}, {u"Riz"_s}}}, {u"Autre"_s, {{u"Nom"_s}, {u"Sel"_s}, {u"Thé"_s}}}})
            .bytes();
    const ImportState state = analyze(workbook, u"p.xlsx"_s);
    ASSERT_FALSE(failureOf(state));
    // The controller falls back to the first sheet, whose one data row is Riz; the second sheet's
    // two rows do not enter the plan.
    EXPECT_EQ(planOf(state).sheetName, u"Stock"_s);
    EXPECT_EQ(planOf(state).newProducts.size(), 1);
}

TEST_F(ImportControllerTest, NamesWhatWentWrongAfterTheAnswer)
{
    // A mapping with only a price column: the gateway is asked, its answer has no name column, so
    // the failure comes after the call.
    gateway.answer({u"CSV"_s, 0, {{1, u"Prix"_s, ImportTarget::salePrice}}, false});
    EXPECT_EQ(failureOf(analyze(productsCsv({u"Riz;;;1"_s}))), ImportFailure::noNameColumn);
    EXPECT_EQ(gateway.calls, 1);

    // Header row 2 is the last line (Sel), leaving no data rows below it.
    gateway.answer(productsMapping(u"CSV"_s, 2));
    EXPECT_EQ(failureOf(analyze(productsCsv({u"Riz"_s, u"Sel"_s}))), ImportFailure::emptyResult);
    gateway.answer(productsMapping());
    // The only row has no name and a price that does not read, so it is refused and nothing
    // remains.
    EXPECT_EQ(failureOf(analyze(productsCsv({u";Aliments;;abc"_s}))), ImportFailure::emptyResult);
}

TEST_F(ImportControllerTest, AFileWhoseProductsAllExistIsReady)
{
    storeProduct(u"Riz"_s);
    gateway.answer(productsMapping());
    // Upper-case RIZ matches the stored Riz; a file whose products all exist is still ready, not
    // emptyResult.
    const ImportState state = analyze(productsCsv({u"RIZ;;;1"_s}));
    ASSERT_FALSE(failureOf(state));
    EXPECT_TRUE(planOf(state).newProducts.isEmpty());
    EXPECT_EQ(planOf(state).existingProducts.size(), 1);
}

// Pairs an exception the gateway raises with the failure the controller must report for it.
struct GatewayFailureCase
{
    std::exception_ptr error;
    ImportFailure failure;
};

TEST_F(ImportControllerTest, TurnsEachFailureOfTheMappingIntoItsOwn)
{
    const QList<GatewayFailureCase> cases{
        {std::make_exception_ptr(data::AiNotSignedInException()), ImportFailure::notSignedIn},
        {std::make_exception_ptr(data::AiNotConfiguredException()), ImportFailure::cloudNotConfigured},
        {std::make_exception_ptr(data::AiQuotaExceededException()), ImportFailure::quotaExceeded},
        {std::make_exception_ptr(data::AiUnavailableException()), ImportFailure::offline},
        {std::make_exception_ptr(data::AiBadResponseException()), ImportFailure::badAiResponse},
    };
    for (const GatewayFailureCase &c : cases) {
        // Clearing the mapping makes the gateway raise `failure` instead of answering.
        gateway.mapping.reset();
        gateway.failure = c.error;
        EXPECT_EQ(failureOf(analyze(productsCsv({u"Riz"_s}))), c.failure) << int(c.failure);
    }
}

TEST_F(ImportControllerTest, TurnsEachFailureOfTheReaderIntoItsOwnWithoutAsking)
{
    // The extension decides: .ods is refused as unsupported even though its bytes are plain text.
    EXPECT_EQ(failureOf(analyze("nom;prix", u"p.ods"_s)), ImportFailure::unsupportedFile);
    EXPECT_EQ(failureOf(analyze("  ", u"p.csv"_s)), ImportFailure::unreadableFile);
    // A .xlsx of only two bytes cannot be opened as a workbook.
    EXPECT_EQ(failureOf(analyze("PK", u"p.xlsx"_s)), ImportFailure::unreadableFile);
    EXPECT_EQ(gateway.calls, 0);
}

// Without a backend the gateway refuses at once: the file is still read and counted
// first, so an older workbook is told as such.
TEST_F(ImportControllerTest, WithoutBackendAnImportEndsWithNoCloudOnceTheFileIsRead)
{
    // A real gateway with no backend takes the place of the scripted one.
    data::NotConfiguredAiGateway none;
    const QByteArray workbook = korvi::test::workbookOf({{u"S"_s, {{u"Riz"_s}}}}).bytes();
    EXPECT_EQ(failureOf(analyze(workbook, u"p.xlsx"_s, none)), ImportFailure::cloudNotConfigured);
    // These bytes under a .xls name are reported as an older workbook rather than as
    // cloudNotConfigured, so the file is examined before the gateway refuses.
    EXPECT_EQ(failureOf(analyze(QByteArray::fromHex("D0CF11E0A1B11AE1") + "....", u"p.xls"_s, none)),
              ImportFailure::legacyXls);
    // The row limit also comes before the missing backend.
    EXPECT_EQ(failureOf(analyze(csvOfLines(6000), u"p.csv"_s, none)), ImportFailure::tooManyRows);
}

TEST_F(ImportControllerTest, ConfirmWritesThePlanForTheSignedInUser)
{
    storeProduct(u"Sel"_s);
    gateway.answer(productsMapping());
    // Sel is stored, so the plan has Riz as new and Sel as existing; only Sel's line gives a stock
    // quantity (7).
    const core::importing::ImportPlan plan = planOf(analyze(productsCsv({u"Riz;;;1"_s, u"Sel;;;2;7"_s})));
    ImportController controller(gateway, repository, u"user-1"_s);
    // Confirmed through a second controller built on the same repository and user.
    const data::ImportResult result =
        awaitOnLoop(controller.confirm(plan, data::DuplicateStrategy::update, {}));
    EXPECT_EQ(result, (data::ImportResult{1, 1, 0}));
    // One stock movement is expected, recorded with created_by set to the controller's user.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM stock_movements WHERE created_by = 'user-1'"_s), 1);
}

// A picture, an archive or a program renamed .csv is no sheet: it is unreadable before
// anything is asked or planned, and the shop gets no product named after its bytes.
TEST_F(ImportControllerTest, AFileThatIsNoTextIsUnreadableWithoutAsking)
{
    // A mapping is ready, so a zero call count below shows each refusal came from reading, not
    // from the gateway.
    gateway.answer(productsMapping());
    // The second entry is a valid CSV followed by one line holding a NUL byte: that single line
    // makes the whole file unreadable.
    const QByteArray files[] = {
        QByteArray("\x1a\n\0\0", 4),
        productsCsv({u"Riz;;;100"_s}) + QByteArray("\nA\0B;;;200", 11),
        QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000010"),
        QByteArray("\x01\x02\x03\n\x04\x05\x06\n\x1b\x7f"),
    };
    for (const QByteArray &bytes : files)
        EXPECT_EQ(failureOf(analyze(bytes)), ImportFailure::unreadableFile) << bytes.toHex().constData();
    EXPECT_EQ(gateway.calls, 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM products"_s), 0);
}

// Every row refused (a name of control characters only, no name, numbers that do not
// read or are past what the program counts): nothing to import, not one product.
TEST_F(ImportControllerTest, AFileWhoseRowsAreAllBadImportsNothing)
{
    gateway.answer(productsMapping());
    // The second name has a space after its control characters and is still refused, so what
    // remains once they are removed must not be blank.
    const ImportState state = analyze(productsCsv({u"\x1a;;;100"_s, u"\x1b\x07 ;Aliments;;100"_s, u";Aliments;;100"_s,
                                                   u"Riz;;;1,2,3"_s, u"Sel;;;100;1,2,3"_s, u"Sucre;;;12abc"_s,
                                                   u"Thé;;;9223372036854775807"_s, u"Café;;;100;10000000"_s}));
    EXPECT_EQ(failureOf(state), ImportFailure::emptyResult);
    // Analysis alone writes no product, even for a refused file.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM products"_s), 0);
}

TEST_F(ImportControllerTest, ControlCharactersNeverReachAStoredName)
{
    gateway.answer(productsMapping());
    const core::importing::ImportPlan plan
        = planOf(analyze(productsCsv({u"Riz\x1b blanc\x07;Ali\x01ments;;1 500;2"_s})));
    ImportController controller(gateway, repository, u"user-1"_s);
    awaitOnLoop(controller.confirm(plan, data::DuplicateStrategy::update, {}));
    // Reads name and category joined by '|' straight from the tables, so what is checked is what
    // was stored.
    EXPECT_EQ(await(db().run([](data::SqlConnection &c) {
                  return c
                      .selectValue(
                          u"SELECT p.name || '|' || c.name FROM products p JOIN categories c ON c.id = p.category_id"_s)
                      .toString();
              })),
              u"Riz blanc|Aliments"_s);
}

} // namespace
} // namespace korvi::importing::test
