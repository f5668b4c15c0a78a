/*
 * Checks the PDF export button end to end with fake outputs that capture the shared bytes and file
 * name. The tests read the PDF back as text lines. A press puts the button into a busy, disabled
 * state while a worker builds the PDF. The PDF reflects the products and counts set before the
 * press, and the result goes to the output's share. Errors from sharing surface as a snack bar in
 * the window, while a cancelled share shows nothing.
 */
#include "features/common/data_export_button.h"
#include "ui/snack_bar.h"
#include "support/pdf_file.h"
#include "support/recording_output.h"
#include "support/ui_test_support.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace korvi::common {
namespace {

using ui::SnackBar;

using korvi::test::PdfFile;
using korvi::test::RecordingOutput;

// Builds a product from a stock in thousandths. The whole-unit field truncates, so 12500 gives
// stockQty 12 while stockQtyMilli keeps 12500. The export prints the exact value, 12,5.
data::Product shownProduct(const QString &id, const QString &name, qint64 stockMilli, qint64 salePrice,
                           std::optional<QString> attributes = std::nullopt)
{
    data::Product product;
    product.id = id;
    product.name = name;
    product.stockQty = stockMilli / 1000;
    product.stockQtyMilli = stockMilli;
    product.salePrice = salePrice;
    product.attributes = std::move(attributes);
    return product;
}

QList<data::Product> catalogue()
{
    // Each product carries a JSON list of name/value attributes. The "Unité" one supplies the unit
    // column for the rice, while the soap has none and shows "-" there.
    return {shownProduct(QStringLiteral("p1"), QStringLiteral("Riz makalioka"), 12500, 2500,
                         QStringLiteral(R"([{"n":"Unité","v":"kg"}])")),
            shownProduct(QStringLiteral("p2"), QStringLiteral("Savon"), 4000, 1200,
                         QStringLiteral(R"([{"n":"Couleur","v":"bleu"}])"))};
}

// A sharing that runs `during` while its dialog would be open, then records the PDF.
class ProbingOutput final : public core::document::DocumentOutput
{
public:
    std::function<void()> during;
    QList<QByteArray> shared;
    QStringList fileNames;

    // Printing always fails and choosing a save path always gives nothing, so only sharing can
    // deliver a PDF here.
    bool print(const core::document::Document &, const QString &) override { return false; }
    bool share(const QByteArray &pdf, const QString &fileName) override
    {
        // `during` runs inside share, while the export is still in progress. This lets a test act
        // on the button before the export completes.
        if (during)
            during();
        shared.append(pdf);
        fileNames.append(fileName);
        return true;
    }
    std::optional<QString> chooseSavePath(const QString &, const QString &) override { return std::nullopt; }
};

class DataExportButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::test::ensureTheme();
        window.resize(420, 160);
        // The layout is parented to the window. Buttons added to it become the window's children
        // and are deleted along with it.
        layout = new QVBoxLayout(&window);
    }

    DataExportButton *place(DataExportButton *button)
    {
        layout->addWidget(button, 0, Qt::AlignLeft);
        // Showing the window makes button visibility and snack bars in the window observable.
        window.show();
        return button;
    }

    QWidget window;
    QVBoxLayout *layout = nullptr;
};

TEST_F(DataExportButtonTest, APressSharesTheShownProductsAsAPdfTable)
{
    // A text button titled "Produits". The test checks it shows "Exporter en PDF" as its text.
    auto *button = place(new DataExportButton(QStringLiteral("Produits"), true, false));
    auto output = std::make_shared<RecordingOutput>();
    button->setOutput(output);
    button->setProducts(catalogue());
    button->setShopNameSource([] { return std::optional<QString>(QStringLiteral("Épicerie Soa")); });
    EXPECT_EQ(button->button()->text(), QStringLiteral("Exporter en PDF"));
    ui::test::grabForLooking(&window, QStringLiteral("data_export_button"));

    QTest::mouseClick(button->button(), Qt::LeftButton);
    // Busy while the worker writes the PDF.
    EXPECT_TRUE(button->isBusy());
    EXPECT_FALSE(button->button()->isEnabled());
    ASSERT_TRUE(korvi::test::waitUntil([&] { return !button->isBusy(); }));
    ASSERT_EQ(output->shared.size(), 1);
    // File names are korvi_export_ followed by exactly thirteen digits and .pdf.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^korvi_export_\\d{13}\\.pdf$"))
                    .match(output->shared.first().fileName)
                    .hasMatch())
        << output->shared.first().fileName.toStdString();
    const QStringList lines = PdfFile(output->shared.first().pdf).lines();
    // Six lines in order: shop name, title, a subtitle ending in today's date, the header, then
    // one line per product. Each product line has the display name with attribute values, the unit
    // or "-", the sale price in Ar and the stock with a decimal comma.
    EXPECT_EQ(lines.mid(0, 6), (QStringList{QStringLiteral("Épicerie Soa"), QStringLiteral("Produits"),
                                            QStringLiteral("Données de la sélection affichée - ")
                                                + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                            QStringLiteral("Article Unité Prix de vente Stock"),
                                            // The display name carries the attribute values.
                                            QStringLiteral("Riz makalioka — kg kg 2 500 Ar 12,5"),
                                            QStringLiteral("Savon — bleu - 1 200 Ar 4")}))
        << lines.join(u'\n').toStdString();
    EXPECT_FALSE(button->isBusy());
    EXPECT_TRUE(button->button()->isEnabled());
    // A successful export raises no snack bar.
    EXPECT_EQ(SnackBar::current(&window), nullptr);
}

TEST_F(DataExportButtonTest, TheIconButtonOfTheInventoryExportsTheCountAndKorviPlusWithoutSettings)
{
    // This variant has an icon only, with no text and the label moved to the tooltip. It adds
    // counted and gap columns.
    auto *button = place(new DataExportButton(QStringLiteral("Inventaire"), false, true));
    EXPECT_EQ(button->button()->toolTip(), QStringLiteral("Exporter en PDF"));
    EXPECT_TRUE(button->button()->text().isEmpty());
    ui::test::grabForLooking(&window, QStringLiteral("data_export_button_icon"));
    auto output = std::make_shared<RecordingOutput>();
    button->setOutput(output);
    button->setProducts(catalogue());
    // Only p1 is counted: 12000 thousandths, that is 12.
    button->setCountedMilli(QHash<QString, qint64>{{QStringLiteral("p1"), 12000}});
    // With no shop name, the first line is the fixed heading checked below.
    button->setShopNameSource([] { return std::optional<QString>(); });

    button->exportPdf();
    ASSERT_TRUE(korvi::test::waitUntil([&] { return !button->isBusy(); }));
    ASSERT_EQ(output->shared.size(), 1);
    const QStringList lines = PdfFile(output->shared.first().pdf).lines();
    EXPECT_EQ(lines.value(0), QStringLiteral("Korvi+"));
    // The "Stock théorique" header wraps onto a second PDF line. The rice gap is 12 − 12,5 = −0,5.
    // The uncounted soap shows its stock of 4 as counted, with a gap of 0.
    EXPECT_TRUE(korvi::test::linesInOrder(lines, {QStringLiteral("Article Unité Stock Compté Écart"),
                                                  QStringLiteral("théorique"),
                                                  QStringLiteral("Riz makalioka — kg kg 12,5 12 -0,5"),
                                                  QStringLiteral("Savon — bleu - 4 4 0")}))
        << lines.join(u'\n').toStdString();
}

TEST_F(DataExportButtonTest, APressDuringAnExportDoesNothingAndLaterChangesAreNotExported)
{
    auto *button = place(new DataExportButton(QStringLiteral("Stock"), false, false));
    auto output = std::make_shared<ProbingOutput>();
    bool disabledMeanwhile = false;
    // Runs while the first export is being shared. A second export, a click and new products must
    // all be ignored by this export.
    output->during = [&] {
        disabledMeanwhile = !button->button()->isEnabled() && button->isBusy();
        button->exportPdf();
        QTest::mouseClick(button->button(), Qt::LeftButton);
        button->setProducts({shownProduct(QStringLiteral("p9"), QStringLiteral("Ajouté pendant"), 1000, 0)});
    };
    button->setOutput(output);
    button->setProducts(catalogue());

    button->exportPdf();
    ASSERT_TRUE(korvi::test::waitUntil([&] { return !button->isBusy(); }));
    EXPECT_TRUE(disabledMeanwhile);
    // One share only: the calls made while busy started no export.
    ASSERT_EQ(output->shared.size(), 1);
    const QString text = PdfFile(output->shared.first()).lines().join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Riz makalioka")));
    // The product set mid-export is absent, because the PDF used the products set before the
    // press.
    EXPECT_FALSE(text.contains(QStringLiteral("Ajouté pendant")));

    output->during = nullptr;
    button->exportPdf();
    ASSERT_TRUE(korvi::test::waitUntil([&] { return !button->isBusy(); }));
    EXPECT_EQ(output->shared.size(), 2);
    // A fresh export after the busy state ends does use the products set during the first one.
    EXPECT_TRUE(PdfFile(output->shared.last()).lines().join(u'\n').contains(QStringLiteral("Ajouté pendant")));
}

TEST_F(DataExportButtonTest, AFailedShareIsToldAtTheBottomOfTheWindowAndTheButtonComesBack)
{
    auto *button = place(new DataExportButton(QStringLiteral("Produits"), true, false));
    auto output = std::make_shared<RecordingOutput>();
    // The fake output reports failure, which must reach the user as a snack bar.
    output->answer = RecordingOutput::Answer::Fail;
    button->setOutput(output);
    button->setProducts(catalogue());

    button->exportPdf();
    ASSERT_TRUE(korvi::test::waitUntil([&] { return !button->isBusy(); }));
    SnackBar *bar = SnackBar::current(&window);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->message(), QStringLiteral("Impossible d’exporter le PDF."));
    EXPECT_FALSE(button->isBusy());
    EXPECT_TRUE(button->button()->isEnabled());
    ui::test::grabForLooking(&window, QStringLiteral("data_export_button_failed"));

    // Cancelling the dialog is no failure.
    delete bar;
    output->answer = RecordingOutput::Answer::Cancel;
    button->exportPdf();
    ASSERT_TRUE(korvi::test::waitUntil([&] { return !button->isBusy(); }));
    EXPECT_EQ(SnackBar::current(&window), nullptr);
}

} // namespace
} // namespace korvi::common
