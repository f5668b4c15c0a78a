/*
 * Tests for the desktop product import screen, driven through the real router and shop database
 * with the administrator signed in. Each test picks a CSV through an injected file picker. A
 * scripted AI gateway returns the column mapping, and the tests walk the flow from pick to
 * analysis, preview, confirmation and result, or to a failure with a retry. Widgets are found by
 * object name among the visible ones only. The stored products are read back to check what the
 * import actually wrote. Subclasses change the container options to cover a missing backend and a
 * missing sign-in.
 */
#include "import_test_support.h"

#include "data/account/backend_config.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/products_table.h"
#include "features/import/desktop_import_screen.h"
#include "features/import/import_flow.h"
#include "features/shell/shell_test_support.h"
#include "l10n/app_localizations.h"
#include "ui/app_top_bar.h"
#include "ui/elided_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace korvi::importing::test {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

// The program's router in its desktop frame over real shop files, the administrator
// signed in and the import screen open, with a column mapping and a file the test
// chooses.
class ImportScreenTest : public shell::test::ShellTest
{
protected:
    // Left without a gateway when withBackend is false, which the no-backend subclass relies on.
    void configure(app::AppContainer::Options &options) override
    {
        if (withBackend)
            options.aiGateway = gateway;
    }

    void SetUp() override
    {
        ShellTest::SetUp();
        signIn(admin);
        router().go(u"/products/import"_s);
        screen = qobject_cast<DesktopImportScreen *>(router().currentScreen());
        ASSERT_NE(screen, nullptr);
        // The picker hands back whatever picked holds at click time. An empty value acts as a
        // cancelled file dialog.
        flow()->setFilePicker([this](QWidget *) { return picked; });
    }

    ImportFlow *flow() const { return screen->flow(); }

    template<class T = QWidget>
    T *shown(const QString &name)
    {
        // findChildren also returns widgets of views that are currently hidden, so the first
        // visible one with the name is taken.
        for (T *found : screen->findChildren<T *>(name)) {
            if (found->isVisible())
                return found;
        }
        return nullptr;
    }
    QString text(const QString &name)
    {
        QLabel *label = shown<QLabel>(name);
        return label ? label->text() : u"<none>"_s;
    }
    void click(const QString &button)
    {
        QAbstractButton *target = shown<QAbstractButton>(button);
        ASSERT_NE(target, nullptr) << button.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // Chooses a CSV of these lines and waits for the analysis.
    void analyse(const QStringList &lines)
    {
        picked = PickedFile{productsCsv(lines), u"produits.csv"_s};
        click(u"import-choose-file"_s);
        // The analysis runs asynchronously, so the checks that follow only run once it has ended.
        ASSERT_TRUE(waitUntil([this] { return !flow()->isAnalysing(); }));
    }
    void confirm()
    {
        click(u"import-confirm"_s);
        // Waits for both the end of the import and its result. A failure ends the import with no
        // result and makes this assertion fail.
        ASSERT_TRUE(waitUntil([this] { return !flow()->isImporting() && flow()->result(); }));
    }

    void storeProduct(const QString &name, qint64 stock)
    {
        auto db = container().appDatabaseProvider();
        // Written straight into the products table, bypassing the repositories, with a whole-unit
        // stock and a sale price of 700 that later tests check are kept or replaced.
        data::ProductsCompanion row = data::ProductsCompanion::insert(name);
        row.stockQty = stock;
        row.salePrice = 700;
        await(db->run([row](data::SqlConnection &c) { data::ProductsTable::insert(c, row); }));
    }
    std::optional<data::Product> productNamed(const QString &name)
    {
        auto db = container().appDatabaseProvider();
        return await(db->run([name](data::SqlConnection &c) {
            return data::ProductsTable::selectSingleOrNull(c, u"\"name\" = ?"_s, {name});
        }));
    }

    bool withBackend = true;
    std::shared_ptr<ScriptedAiGateway> gateway = std::make_shared<ScriptedAiGateway>();
    std::optional<PickedFile> picked;
    DesktopImportScreen *screen = nullptr;
};

TEST_F(ImportScreenTest, OpensOnThePickViewThatSaysASampleIsSent)
{
    auto *top = screen->findChild<ui::AppTopBar *>(u"import-top-bar"_s);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->titleLabel()->text(), u"Importer des produits"_s);
    EXPECT_EQ(top->subtitleLabel()->text(), u"Depuis un fichier Excel ou CSV"_s);
    EXPECT_NE(shown<QPushButton>(u"import-choose-file"_s), nullptr);
    EXPECT_EQ(text(u"import-pick-intro"_s), u"Formats acceptés : Excel (.xlsx) et CSV. Vos produits, leurs prix et "
                                           u"leur stock seront ajoutés à votre catalogue."_s);
    EXPECT_TRUE(text(u"import-pick-sample"_s).contains(u"envoyées pour analyse"_s));
    EXPECT_LE(flow()->width(), DesktopImportScreen::flowMaxWidth);
    grab(u"import_pick"_s);

    // A cancelled dialog changes nothing.
    picked.reset();
    click(u"import-choose-file"_s);
    EXPECT_NE(shown<QPushButton>(u"import-choose-file"_s), nullptr);
    // Cancelling the pick leaves the pick view and never asks the gateway.
    EXPECT_EQ(gateway->calls, 0);
}

TEST_F(ImportScreenTest, PreviewsTenOfTwelveProductsAndImportsThemAll)
{
    gateway->answer(productsMapping());
    QStringList lines;
    for (int n = 1; n <= 12; ++n)
        lines.append(QStringLiteral("Produit n°%1 avec un nom bien trop long pour tenir sur une seule ligne de la "
                                    "carte;Boissons;500;1 500;2,5;rouge;")
                         .arg(n));
    // 14 lines give 12 products. The all-empty line is dropped without being counted, and only the
    // line whose price reads "abc" is reported as ignored.
    lines.append(u";;;;;;"_s);
    lines.append(u"Sans prix;;abc;;;;"_s);
    analyse(lines);
    ASSERT_TRUE(flow()->plan());
    // The preview shows 10 cards though all 12 will be imported.
    EXPECT_EQ(screen->findChildren<QWidget *>(u"import-product-card"_s).size(), 10);
    EXPECT_EQ(text(u"import-found"_s), u"12 produits trouvés"_s);
    EXPECT_EQ(text(u"import-sheet"_s), u"Onglet utilisé : CSV"_s);
    EXPECT_EQ(text(u"import-categories"_s), u"1 catégorie sera créée"_s);
    EXPECT_EQ(text(u"import-ignored-columns"_s), u"Colonnes ignorées : Remarque"_s);
    EXPECT_EQ(text(u"import-rejected"_s), u"1 ligne ignorée (prix ou quantité illisible)"_s);
    EXPECT_EQ(text(u"import-product-price"_s), u"1 500 Ar"_s);
    EXPECT_EQ(text(u"import-product-stock"_s), u"2,5 en stock"_s);
    EXPECT_EQ(shown<QPushButton>(u"import-confirm"_s)->text(), u"Importer 12 produits"_s);
    EXPECT_EQ(shown(u"import-duplicates"_s), nullptr);
    EXPECT_EQ(shown(u"import-low-confidence"_s), nullptr);
    grab(u"import_preview"_s);

    confirm();
    EXPECT_EQ(text(u"import-done-title"_s), u"Import terminé"_s);
    EXPECT_EQ(text(u"import-done-created"_s), u"12 produits ajoutés"_s);
    EXPECT_EQ(text(u"import-done-categories"_s), u"1 catégorie créée"_s);
    EXPECT_EQ(shown(u"import-done-updated"_s), nullptr);
    grab(u"import_done"_s);
    const std::optional<data::Product> first = productNamed(
        u"Produit n°1 avec un nom bien trop long pour tenir sur une seule ligne de la carte"_s);
    ASSERT_TRUE(first);
    // A stock of "2,5" is stored as 2500 thousandths.
    EXPECT_EQ(first->stockQtyMilli, 2500);
    EXPECT_EQ(first->attributes, u"[{\"n\":\"Couleur\",\"v\":\"rouge\"}]"_s);

    click(u"import-see-products"_s);
    EXPECT_EQ(router().location(), u"/products"_s);
}

TEST_F(ImportScreenTest, CountsOnTheButtonWhatTheDuplicateChoiceWillImport)
{
    storeProduct(u"Sel"_s, 10);
    storeProduct(u"Sucre"_s, 4);
    gateway->answer(productsMapping());
    analyse({u"Riz;;;1000;;;"_s, u"Sel;;;800;7,5;;"_s, u"Thé;;;;;;"_s, u"Sucre;;;;;;"_s, u"Café;;;;;;"_s});
    EXPECT_EQ(text(u"import-found"_s), u"5 produits trouvés"_s);
    EXPECT_EQ(text(u"import-duplicates-title"_s), u"2 produits existent déjà"_s);
    // Skipping duplicates is the default, so the button counts 5 rows minus the 2 existing ones:
    // 3.
    EXPECT_TRUE(shown<QAbstractButton>(u"import-skip-chip"_s)->isChecked());
    EXPECT_EQ(shown<QPushButton>(u"import-confirm"_s)->text(), u"Importer 3 produits"_s);
    click(u"import-update-chip"_s);
    EXPECT_EQ(flow()->duplicateChoice(), DuplicateStrategyChoice::update);
    EXPECT_TRUE(shown<QAbstractButton>(u"import-update-chip"_s)->isChecked());
    EXPECT_FALSE(shown<QAbstractButton>(u"import-skip-chip"_s)->isChecked());
    EXPECT_EQ(shown<QPushButton>(u"import-confirm"_s)->text(), u"Importer 5 produits"_s);
    grab(u"import_preview_duplicates"_s);

    click(u"import-skip-chip"_s);
    confirm();
    EXPECT_EQ(text(u"import-done-created"_s), u"3 produits ajoutés"_s);
    EXPECT_EQ(shown(u"import-done-updated"_s), nullptr);
    // Skipping leaves the existing product's stock untouched.
    EXPECT_EQ(productNamed(u"Sel"_s)->stockQty, 10);
}

TEST_F(ImportScreenTest, UpdatingChangesOnlyWhatTheFileGives)
{
    storeProduct(u"Sel"_s, 10);
    storeProduct(u"Sucre"_s, 4);
    gateway->answer(productsMapping());
    analyse({u"Sel;;;800;7,5;;"_s, u"Sucre;;;;;;"_s});
    click(u"import-update-chip"_s);
    confirm();
    EXPECT_EQ(text(u"import-done-created"_s), u"0 produits ajoutés"_s);
    EXPECT_EQ(text(u"import-done-updated"_s), u"2 produits mis à jour"_s);
    // "7,5" replaces Sel's stock as 7500 thousandths, and 800 replaces its price.
    EXPECT_EQ(productNamed(u"Sel"_s)->stockQtyMilli, 7500);
    EXPECT_EQ(productNamed(u"Sel"_s)->salePrice, 800);
    // A row with empty cells leaves the stored price and stock as they were.
    EXPECT_EQ(productNamed(u"Sucre"_s)->salePrice, 700);
    EXPECT_EQ(productNamed(u"Sucre"_s)->stockQty, 4);
}

TEST_F(ImportScreenTest, AFileWhoseProductsAllExistImportsNothingWhenSkipped)
{
    storeProduct(u"Sel"_s, 10);
    gateway->answer(productsMapping());
    // A lower-case "sel" still matches the stored "Sel", so the single row is a duplicate and
    // skipping imports nothing.
    analyse({u"sel;;;800;;;"_s});
    EXPECT_EQ(text(u"import-found"_s), u"1 produit trouvé"_s);
    EXPECT_EQ(text(u"import-duplicates-title"_s), u"1 produit existe déjà"_s);
    EXPECT_EQ(shown<QPushButton>(u"import-confirm"_s)->text(), u"Importer 0 produits"_s);
    confirm();
    EXPECT_EQ(text(u"import-done-created"_s), u"0 produits ajoutés"_s);
    EXPECT_EQ(productNamed(u"Sel"_s)->salePrice, 700);
}

TEST_F(ImportScreenTest, AnUncheckedCharacteristicStaysOutOfTheCreatedProducts)
{
    gateway->answer({u"CSV"_s,
                     0,
                     {{0, u"Nom"_s, ImportTarget::name},
                      {1, u"RAM"_s, ImportTarget::attribute},
                      {2, u"Couleur"_s, ImportTarget::attribute}},
                     true});
    // Souris has no RAM value, so once Couleur is unchecked it keeps no attribute at all.
    picked = PickedFile{"Nom;RAM;Couleur\nPC;8 Go;noir\nSouris;;blanche\n", u"pc.csv"_s};
    click(u"import-choose-file"_s);
    ASSERT_TRUE(waitUntil([this] { return !flow()->isAnalysing(); }));
    EXPECT_NE(shown(u"import-low-confidence"_s), nullptr);
    EXPECT_EQ(text(u"import-low-confidence-text"_s), u"Vérifiez bien cette liste avant d'importer."_s);
    const QList<QCheckBox *> boxes = screen->findChildren<QCheckBox *>(u"import-attribute"_s);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes.at(0)->text(), u"RAM"_s);
    EXPECT_TRUE(boxes.at(0)->isChecked());
    EXPECT_EQ(flow()->keptNames(), (QSet<QString>{u"RAM"_s, u"Couleur"_s}));
    // The click lands 8 pixels from the left, on the check indicator, and unchecks Couleur.
    QTest::mouseClick(boxes.at(1), Qt::LeftButton, {}, QPoint(8, boxes.at(1)->height() / 2));
    EXPECT_EQ(flow()->keptNames(), QSet<QString>{u"RAM"_s});
    grab(u"import_preview_characteristics"_s);
    confirm();
    EXPECT_EQ(productNamed(u"PC"_s)->attributes, u"[{\"n\":\"RAM\",\"v\":\"8 Go\"}]"_s);
    EXPECT_EQ(productNamed(u"Souris"_s)->attributes, std::nullopt);
}

TEST_F(ImportScreenTest, CancelReturnsToThePickViewKeepingTheDuplicateChoice)
{
    storeProduct(u"Sel"_s, 1);
    gateway->answer(productsMapping());
    analyse({u"Sel;;;;;;"_s, u"Riz;;;;;;"_s});
    click(u"import-update-chip"_s);
    click(u"import-cancel"_s);
    EXPECT_NE(shown<QPushButton>(u"import-choose-file"_s), nullptr);
    // Cancel drops the plan, but the duplicate choice survives. The next analysis of the single
    // existing row, under update, counts 1.
    EXPECT_FALSE(flow()->plan());
    analyse({u"Sel;;;;;;"_s});
    EXPECT_TRUE(shown<QAbstractButton>(u"import-update-chip"_s)->isChecked());
    EXPECT_EQ(shown<QPushButton>(u"import-confirm"_s)->text(), u"Importer 1 produit"_s);
}

TEST_F(ImportScreenTest, ListsTheReasonsOfIgnoredRowsInTheirOrder)
{
    gateway->answer(productsMapping());
    // "1O0" holds a letter, which makes the price unreadable. The reasons are listed in the order
    // their rows appear: the empty name first, then the unreadable price.
    analyse({u"Riz;;;100;;;"_s, u";;;100;;;"_s, u"Thé;;;1O0;;;"_s, u"Sel;;;100;;;"_s});
    EXPECT_EQ(text(u"import-rejected"_s), u"2 lignes ignorées (nom vide, prix ou quantité illisible)"_s);
}

TEST_F(ImportScreenTest, TheBusyViewReplacesTheControlsWhileTheAnalysisRuns)
{
    // A held gateway keeps the analysis waiting until release, so the busy view can be inspected.
    gateway->hold = true;
    picked = PickedFile{productsCsv({u"Riz;;;1000;;;"_s}), u"produits.csv"_s};
    click(u"import-choose-file"_s);
    EXPECT_TRUE(flow()->isAnalysing());
    // The file is read on a worker before the mapping is asked for.
    ASSERT_TRUE(waitUntil([this] { return gateway->held != nullptr; }));
    QWidget *busy = shown(u"import-analysing"_s);
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->findChild<QLabel *>()->text(), u"Analyse du fichier…"_s);
    EXPECT_EQ(shown<QPushButton>(u"import-choose-file"_s), nullptr);
    grab(u"import_busy"_s);
    gateway->release(productsMapping());
    ASSERT_TRUE(waitUntil([this] { return flow()->plan().has_value(); }));
    EXPECT_FALSE(flow()->isAnalysing());
    EXPECT_NE(shown<QPushButton>(u"import-confirm"_s), nullptr);
}

// The answer of an analysis that outlives its screen is dropped, and nothing breaks.
TEST_F(ImportScreenTest, LeavingDuringTheAnalysisDropsItsOutcome)
{
    gateway->hold = true;
    picked = PickedFile{productsCsv({u"Riz;;;1000;;;"_s}), u"produits.csv"_s};
    click(u"import-choose-file"_s);
    ASSERT_TRUE(waitUntil([this] { return gateway->held != nullptr; }));
    // Tracks the screen without keeping it alive, so its deletion can be observed.
    QPointer<DesktopImportScreen> gone = screen;
    router().go(u"/products"_s);
    ASSERT_TRUE(waitUntil([&gone] {
        // Runs deferred deletions right away, so the screen is really destroyed before the held
        // answer is released.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return gone.isNull();
    }));
    gateway->release(productsMapping());
    QCoreApplication::processEvents();
    EXPECT_EQ(router().location(), u"/products"_s);
}

TEST_F(ImportScreenTest, FailuresShowTheirMessageAndRetryLeadsBackToThePick)
{
    // An empty file fails at the reading stage, before the gateway is involved, and the failure is
    // already set without any waiting.
    picked = PickedFile{{}, u"vide.csv"_s};
    click(u"import-choose-file"_s);
    EXPECT_EQ(flow()->failure(), ImportFailure::unreadableFile);
    EXPECT_EQ(text(u"import-error-notice-text"_s), u"Ce fichier ne peut pas être lu. Il est peut-être vide ou endommagé."_s);

    click(u"import-retry"_s);
    // The next analysis gets a quota error from the gateway, which shows its own message.
    gateway->fail(data::AiQuotaExceededException());
    analyse({u"Riz;;;;;;"_s});
    EXPECT_EQ(text(u"import-error-notice-text"_s), u"Trop d'imports récents. Réessayez dans une heure."_s);
    EXPECT_FALSE(flow()->isAnalysing());
    grab(u"import_error"_s);
    click(u"import-retry"_s);
    EXPECT_NE(shown<QPushButton>(u"import-choose-file"_s), nullptr);
    EXPECT_FALSE(flow()->failure());
}

TEST_F(ImportScreenTest, AFailedImportLeavesTheBusyViewForAMessage)
{
    gateway->answer(productsMapping());
    analyse({u"Riz;;;;;;"_s});
    auto db = container().appDatabaseProvider();
    await(db->run([](data::SqlConnection &c) {
        // The trigger aborts every insert into products, so the confirmed import fails inside the
        // database.
        c.execute(u"CREATE TRIGGER refuse BEFORE INSERT ON products BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    }));
    click(u"import-confirm"_s);
    ASSERT_TRUE(waitUntil([this] { return !flow()->isImporting(); }));
    EXPECT_EQ(text(u"import-error-notice-text"_s), l10n::AppLocalizations::of().errorDatabaseFailure());
    EXPECT_FALSE(flow()->result());
}

// Without a backend the gateway refuses at once: the screen says so instead of
// staying busy, and says that the cloud is missing rather than the sign-in.
class ImportWithoutBackendTest : public ImportScreenTest
{
protected:
    // Set in the constructor so the value is in place before SetUp builds the container through
    // configure.
    ImportWithoutBackendTest() { withBackend = false; }
};

TEST_F(ImportWithoutBackendTest, EndsAtOnceSayingTheCloudIsNotConfigured)
{
    analyse({u"Riz;;;1000;;;"_s});
    EXPECT_EQ(flow()->failure(), ImportFailure::cloudNotConfigured);
    EXPECT_EQ(text(u"import-error-notice-text"_s),
              u"L'import de produits passe par le cloud, qui n'est pas configuré sur cet ordinateur."_s);
    EXPECT_NE(shown<QPushButton>(u"import-retry"_s), nullptr);
    grab(u"import_no_cloud"_s);
}

// A backend configured but no account signed in: the sign-in is what is missing.
class ImportSignedOutTest : public ImportScreenTest
{
protected:
    void configure(app::AppContainer::Options &options) override
    {
        // A backend is configured but no gateway is passed, and no cloud account is signed in. The
        // failure is then about the missing sign-in, not the missing cloud.
        options.backend = data::BackendConfig{u"https://backend.example"_s, u"public-key"_s};
    }
};

TEST_F(ImportSignedOutTest, EndsAtOnceWithTheNotSignedInMessage)
{
    analyse({u"Riz;;;1000;;;"_s});
    EXPECT_EQ(flow()->failure(), ImportFailure::notSignedIn);
    EXPECT_EQ(text(u"import-error-notice-text"_s),
              u"Vous n'êtes pas connecté à votre compte Korvi+ sur cet appareil. Connectez-vous dans Réglages → "
              u"Synchronisation cloud, puis réessayez."_s);
    grab(u"import_not_signed_in"_s);
}

} // namespace
} // namespace korvi::importing::test
