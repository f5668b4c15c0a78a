/*
 * Checks the stock-movement journal export. buildMovementsCsv writes rows as semicolon-separated
 * cells after a BOM, with CRLF line ends. movementExportValue and movementExportTotals derive the
 * money figures. buildMovementsPdf lays the journal out on landscape pages. movementsFileName
 * stamps the file names. journalRows supplies three kinds of movement, and journalPdf wraps any
 * rows with fixed labels and with totals computed from those same rows, so the figures and the
 * listed rows agree.
 */
#include "core/export/movement_export.h"
#include "support/pdf_file.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace korvi::core;
using namespace korvi::core::exporting;
using korvi::test::linesInOrder;
using korvi::test::PdfFile;

namespace {

// The BOM is held as a single QChar; once toUtf8 is applied, it becomes the three bytes EF BB BF.
const QString kJournalBom(QChar(0xFEFF));
// There are ten headings, and every data row must produce exactly ten cells to match them.
const QString kHeadings = QStringLiteral("Date;Heure;Produit;Mouvement;Quantité;Motif;Fournisseur;Coût unitaire;Valeur;Par\r\n");

// The rows are a delivery with a supplier and a unit cost, a loss with a negative quantity, and a
// sale with no unit cost and dash placeholders. Quantities are in thousandths: 12000 is "12" and
// −2500 is "-2,5".
QList<MovementExportRow> journalRows()
{
    return {
        MovementExportRow{QStringLiteral("Hery"), QStringLiteral("Riz; sac 50 kg"), 12000, QStringLiteral("Réapprovisionnement"),
                          QStringLiteral("Grossiste Andry"), QStringLiteral("Entrée"), 1750,
                          QDateTime(QDate(2026, 3, 5), QTime(9, 7))},
        MovementExportRow{QStringLiteral("Soa"), QStringLiteral("Huile 1 L"), -2500, QStringLiteral("Casse — bouteille"),
                          QString(), QStringLiteral("Sortie"), 1000, QDateTime(QDate(2026, 3, 5), QTime(14, 30))},
        MovementExportRow{QStringLiteral("—"), QStringLiteral("—"), -1000, QStringLiteral("Vente n°42"), QString(),
                          QStringLiteral("Vente"), std::nullopt, QDateTime(QDate(2026, 3, 6), QTime(23, 5))},
    };
}

TEST(MovementExportTest, TheCsvHasTenCellsPerMovementWithTheValueOfTheAbsoluteQuantity)
{
    const QString csv = buildMovementsCsv(MovementExportL10n{}, journalRows());
    // Value = |quantity| / 1000 × unit cost, so 12 × 1750 = 21000, and 2,5 × 1000 = 2500 for the
    // negative loss. The first product name holds the separator, so it is quoted. The sale has no
    // cost, which leaves the cost and value cells empty.
    EXPECT_EQ(csv.toUtf8(), (kJournalBom + kHeadings
                             + QStringLiteral("05/03/2026;09:07;\"Riz; sac 50 kg\";Entrée;12;Réapprovisionnement;"
                                              "Grossiste Andry;1750;21000;Hery\r\n"
                                              "05/03/2026;14:30;Huile 1 L;Sortie;-2,5;Casse — bouteille;;1000;2500;Soa\r\n"
                                              "06/03/2026;23:05;—;Vente;-1;Vente n°42;;;;—\r\n"))
                                .toUtf8());
    // With no rows, the result is only the BOM and the heading line.
    EXPECT_EQ(buildMovementsCsv(MovementExportL10n{}, {}), kJournalBom + kHeadings);
}

// Cells that start with "=", "+" or "@" gain a leading apostrophe. The formula also holds quotes
// and a semicolon, so it is wrapped in quotes with each inner quote doubled. The quantity "-2,5"
// keeps its bare minus sign.
TEST(MovementExportTest, FreeTextsCannotRunAsFormulasButQuantitiesKeepTheirSign)
{
    MovementExportRow row = journalRows().at(1);
    row.productName = QStringLiteral("=HYPERLINK(\"http://x\";\"ouvrir\")");
    row.supplier = QStringLiteral("+261 34");
    row.by = QStringLiteral("@admin");
    const QString csv = buildMovementsCsv(MovementExportL10n{}, {row});
    EXPECT_TRUE(csv.endsWith(QStringLiteral("05/03/2026;14:30;\"'=HYPERLINK(\"\"http://x\"\";\"\"ouvrir\"\")\";Sortie;-2,5;"
                                            "Casse — bouteille;'+261 34;1000;2500;'@admin\r\n")))
        << csv.toStdString();
}

// Value halves round up on the absolute quantity: 1500 × 1 / 1000 = 1,5 gives 2, 500 gives 0,5 and
// then 1, −500 also gives 1, and 1400 gives 1,4 and then 1. A missing cost gives no value. qint64
// min has a magnitude of 9223372036854775808, which cannot fit in qint64; divided by 1000 it is
// …775,808, which rounds to …776.
TEST(MovementExportTest, ValuesRoundHalvesUp)
{
    EXPECT_EQ(movementExportValue(1500, 1), 2);
    EXPECT_EQ(movementExportValue(500, 1), 1);
    EXPECT_EQ(movementExportValue(-500, 1), 1);
    EXPECT_EQ(movementExportValue(-2500, 1000), 2500);
    EXPECT_EQ(movementExportValue(1400, 1), 1);
    EXPECT_EQ(movementExportValue(1000, std::nullopt), std::nullopt);
    // The largest quantity there is, rounded like any other.
    EXPECT_EQ(movementExportValue(std::numeric_limits<qint64>::min(), 1), Q_INT64_C(9223372036854776));
}

// The totals are taken before the rows are moved into the inputs. Swapping these two lines would
// total a moved-from list.
MovementExportPdfInputs journalPdf(QList<MovementExportRow> rows)
{
    MovementExportPdfInputs in;
    in.typeFilterLabel = QStringLiteral("Tout");
    in.generatedAt = QDateTime(QDate(2026, 3, 7), QTime(18, 2));
    in.periodLabel = QStringLiteral("Cette semaine");
    in.shopName = QStringLiteral("Épicerie Soa");
    in.totals = movementExportTotals(rows);
    in.rows = std::move(rows);
    return in;
}

TEST(MovementExportTest, ThePdfOpensWithTheFiltersAndTotalsThenListsTheMovements)
{
    QList<MovementExportRow> rows = journalRows();
    // The added correction has a zero quantity and no cost, so it must add nothing to any total.
    rows.append(MovementExportRow{QStringLiteral("Hery"), QStringLiteral("Sucre"), 0, QStringLiteral("Inventaire"),
                                  QString(), QStringLiteral("Correction"), std::nullopt,
                                  QDateTime(QDate(2026, 3, 7), QTime(8, 0))});
    const MovementExportPdfInputs in = journalPdf(rows);
    // Entered is 12000, from the delivery. Out is 2500 + 1000 = 3500, from the loss and the sale.
    // The loss value 2500 comes from the broken bottle, the only outgoing row with a cost. The
    // entries value is 12 × 1750 = 21000.
    EXPECT_EQ(in.totals, (MovementTotals{12000, 3500, 2500, 21000}));

    const PdfFile pdf(buildMovementsPdf(in));
    pdf.keepForLooking(QStringLiteral("movements"));
    EXPECT_EQ(pdf.pageCount(), 1);
    // 841.89 pt is the long side of an A4 sheet, so the journal page is landscape.
    EXPECT_NEAR(pdf.pageSize().width(), 841.89, 0.5);
    // Unlike the CSV, the PDF shows entries with an explicit "+", formats the cost in grouped
    // Ariary, and has no value column.
    EXPECT_TRUE(linesInOrder(pdf.lines(), {
        QStringLiteral("Épicerie Soa"),
        QStringLiteral("Mouvements de stock - Cette semaine"),
        QStringLiteral("Tout"),
        QStringLiteral("Généré le 07/03/2026 18:02"),
        QStringLiteral("Entré : 12 Sorti : 3,5 Valeur des pertes : 2 500 Ar Valeur des entrées : 21 000 Ar"),
        QStringLiteral("Date Heure Produit Mouvement Quantité Motif Fournisseur Coût unitaire Par"),
        QStringLiteral("05/03/2026 09:07 Riz; sac 50 kg Entrée +12 Réapprovisionnement Grossiste Andry 1 750 Ar Hery"),
        QStringLiteral("05/03/2026 14:30 Huile 1 L Sortie -2,5 Casse — bouteille 1 000 Ar Soa"),
        QStringLiteral("06/03/2026 23:05 — Vente -1 Vente n°42 —"),
        QStringLiteral("07/03/2026 08:00 Sucre Correction 0 Inventaire Hery"),
    })) << pdf.text().toStdString();
}

TEST(MovementExportTest, AnEmptyJournalShowsZeroTotalsAndTheHeadingRow)
{
    // An empty journal prints zero totals, and its heading row is the last line, with no rows
    // after it.
    const QStringList lines = PdfFile(buildMovementsPdf(journalPdf({}))).lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Entré : 0 Sorti : 0 Valeur des pertes : 0 Ar Valeur des entrées : 0 Ar")));
    EXPECT_EQ(lines.last(), QStringLiteral("Date Heure Produit Mouvement Quantité Motif Fournisseur Coût unitaire Par"));
}

TEST(MovementExportTest, ALongJournalRepeatsTheHeadingRowOnEveryLaterPage)
{
    QList<MovementExportRow> rows;
    for (int i = 0; i < 150; ++i)
        rows.append(journalRows().at(i % 3));
    const PdfFile pdf(buildMovementsPdf(journalPdf(rows)));
    // 150 rows repeat the three sample rows 50 times each and must run to at least three pages.
    ASSERT_GE(pdf.pageCount(), 3);
    pdf.keepForLooking(QStringLiteral("movements_page_2"), 2);
    const QString heading = QStringLiteral("Date Heure Produit Mouvement Quantité Motif Fournisseur Coût unitaire Par");
    EXPECT_EQ(pdf.lines(1).count(heading), 1);
    int listed = 0;
    for (int page = 1; page <= pdf.pageCount(); ++page) {
        const QStringList lines = pdf.lines(page);
        if (page > 1) {
            EXPECT_EQ(lines.first(), heading) << "page " << page;
        }
        // Only the rows' lines start with one of their dates, so the sum across pages must be
        // exactly 150. That means no row is lost or repeated at a page break.
        listed += int(lines.filter(QRegularExpression(QStringLiteral("^0[56]/03/2026 "))).size());
    }
    EXPECT_EQ(listed, 150);
}

TEST(MovementExportTest, FilesCarryTheExportStamp)
{
    // The stamp is year, month and day, then hour and minute, followed by the given extension.
    EXPECT_EQ(movementsFileName(QDateTime(QDate(2026, 3, 5), QTime(9, 7)), QStringLiteral(".csv")),
              QStringLiteral("korvi-mouvements-20260305-0907.csv"));
}

} // namespace
