/*
 * Tests how stock movements are read and shown. It covers the StockExitReason codes and labels and
 * the reason text stored for an exit. decodeMovement turns a stored type and reason into a kind
 * with an optional exit reason, note and sale id, and the French labels are built from that
 * result. computeMovementTotals sums quantities and values over a list of movements.
 */
#include "core/stock/decoded_movement.h"
#include "core/stock/movement_reason_texts.h"
#include "core/stock/movement_totals.h"
#include "core/stock/stock_exit_reason.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

TEST(StockExitReasonTest, CodesLabelsAndReadingBack)
{
    struct Row {
        StockExitReason reason;
        const char* code;
        const char* label;
    };
    // The rows follow the order of StockExitReason::all(), which the loop checks index by index
    // along with each code, each label and the reading of each code back.
    const Row rows[] = {
        {StockExitReason::casse, "casse", "Casse"},
        {StockExitReason::perte, "perte", "Perte"},
        {StockExitReason::vol, "vol", "Vol"},
        {StockExitReason::don, "don", "Don"},
        {StockExitReason::perso, "perso", "Consommation perso"},
        {StockExitReason::retourFournisseur, "retour_fournisseur", "Retour fournisseur"},
        {StockExitReason::autre, "autre", "Autre"},
    };
    ASSERT_EQ(StockExitReason::all().size(), std::size(rows));
    for (qsizetype i = 0; i < StockExitReason::all().size(); ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(StockExitReason::all().at(i), row.reason) << row.code;
        EXPECT_EQ(row.reason.code(), QString::fromUtf8(row.code));
        EXPECT_EQ(stockExitReasonLabel(row.reason), QString::fromUtf8(row.label));
        EXPECT_EQ(StockExitReason::fromCode(QString::fromUtf8(row.code)), row.reason) << row.code;
    }
    // fromCode matches codes exactly, so a capital, a leading space or an empty code each fall
    // back to autre.
    EXPECT_EQ(StockExitReason::fromCode(u"Vol"), StockExitReason::autre);
    EXPECT_EQ(StockExitReason::fromCode(u" vol"), StockExitReason::autre);
    EXPECT_EQ(StockExitReason::fromCode(u""), StockExitReason::autre);
}

TEST(StockExitReasonTest, EncodingTrimsTheNote)
{
    // An absent or blank note leaves the bare code; otherwise the trimmed note follows the code
    // after a colon and a space.
    EXPECT_EQ(encodeExitReason(StockExitReason::perte, QStringLiteral("   ")), QStringLiteral("perte"));
    EXPECT_EQ(encodeExitReason(StockExitReason::don, std::nullopt), QStringLiteral("don"));
    EXPECT_EQ(encodeExitReason(StockExitReason::retourFournisseur, QStringLiteral("  colis abîmé ")),
              QStringLiteral("retour_fournisseur: colis abîmé"));
}

struct MovementDecodeCase {
    const char* name;
    QString type;
    std::optional<QString> reason;
    DecodedMovement expected;
};

// Builds the expected result of an exit, whose fields are kind, exit reason, note and sale id,
// with no sale id.
DecodedMovement exitOf(StockExitReason reason, std::optional<QString> note = std::nullopt)
{
    return {MovementKind::exit, reason, std::move(note), std::nullopt};
}

TEST(DecodeMovementTest, ReadsEveryStoredForm)
{
    using K = MovementKind;
    const QString s = QStringLiteral("sale");
    const QString a = QStringLiteral("adjustment");
    const QString e = QStringLiteral("exit");
    // The type must match exactly, or the result is the default value. An entry ignores its
    // reason. A sale takes its id only after a sale: prefix, with reason and id trimmed. An exit
    // splits at the first colon, matches the trimmed code, falls back to autre and drops an empty
    // note. An adjustment is an inventory or, after cancel:, a cancellation; anything else, import
    // included, gives the default value.
    const MovementDecodeCase cases[] = {
        {"entry", QStringLiteral("entry"), std::nullopt, {K::entry, {}, {}, {}}},
        {"entry ignores its reason", QStringLiteral("entry"), QStringLiteral("x"), {K::entry, {}, {}, {}}},
        {"entry with a capital", QStringLiteral("Entry"), std::nullopt, {}},
        {"entry with blanks", QStringLiteral(" entry"), std::nullopt, {}},
        {"sale", s, QStringLiteral(" sale: abc-1 "), {K::sale, {}, {}, QStringLiteral("abc-1")}},
        {"sale prefix then blanks", s, QStringLiteral("sale:   "), {K::sale, {}, {}, {}}},
        {"sale without prefix", s, QStringLiteral("abc-1"), {K::sale, {}, {}, {}}},
        {"sale without reason", s, std::nullopt, {K::sale, {}, {}, {}}},
        {"exit code and note", e, QStringLiteral("vol: vitrine cassée "), exitOf(StockExitReason::vol, QStringLiteral("vitrine cassée"))},
        {"exit bare code", e, QStringLiteral("don"), exitOf(StockExitReason::don)},
        {"exit code with blanks before colon", e, QStringLiteral("casse :x"), exitOf(StockExitReason::casse, QStringLiteral("x"))},
        {"exit unknown code", e, QStringLiteral("inondation"), exitOf(StockExitReason::autre)},
        {"exit starting with colon", e, QStringLiteral(": rats"), exitOf(StockExitReason::autre, QStringLiteral("rats"))},
        {"exit code and empty note", e, QStringLiteral("perte:"), exitOf(StockExitReason::perte)},
        {"exit without reason", e, std::nullopt, exitOf(StockExitReason::autre)},
        {"exit two colons", e, QStringLiteral("autre: lot: 12"), exitOf(StockExitReason::autre, QStringLiteral("lot: 12"))},
        {"inventory", a, QStringLiteral("  inventory "), {K::inventory, {}, {}, {}}},
        {"cancel", a, QStringLiteral("cancel:abc-1"), {K::cancel, {}, {}, QStringLiteral("abc-1")}},
        {"cancel without id", a, QStringLiteral("cancel:"), {K::cancel, {}, {}, {}}},
        {"import", a, QStringLiteral("import"), {}},
        {"adjustment without reason", a, std::nullopt, {}},
        {"unknown type", QStringLiteral("transfer"), QStringLiteral("inventory"), {}},
    };
    for (const MovementDecodeCase& c : cases)
        EXPECT_EQ(decodeMovement(c.type, c.reason), c.expected) << c.name;
}

TEST(MovementLabelTest, KindLabels)
{
    EXPECT_EQ(movementKindLabel(MovementKind::entry), QStringLiteral("Entrée"));
    EXPECT_EQ(movementKindLabel(MovementKind::sale), QStringLiteral("Vente"));
    EXPECT_EQ(movementKindLabel(MovementKind::exit), QStringLiteral("Sortie"));
    // Only entry, sale and exit have their own labels; every other kind, unknown included, reads
    // as Correction.
    for (const MovementKind kind : {MovementKind::cancel, MovementKind::inventory, MovementKind::unknown})
        EXPECT_EQ(movementKindLabel(kind), QStringLiteral("Correction"));
}

TEST(MovementLabelTest, ReasonLabels)
{
    using K = MovementKind;
    const QString id = QStringLiteral("s1");
    struct Row {
        const char* name;
        DecodedMovement decoded;
        std::optional<int> receipt;
        QString expected;
    };
    // Sales and cancellations show the receipt number when one is given and a generic label
    // otherwise. An exit shows its reason label, then a dash and the note, and an exit without
    // reason reads as Autre. An unknown movement shows a dash even with a receipt.
    const Row rows[] = {
        {"entry", {K::entry, {}, {}, {}}, std::nullopt, QStringLiteral("Réapprovisionnement")},
        {"sale found", {K::sale, {}, {}, id}, 42, QStringLiteral("Vente n°42")},
        {"sale not found", {K::sale, {}, {}, id}, std::nullopt, QStringLiteral("Vente")},
        {"cancel found", {K::cancel, {}, {}, id}, 7, QStringLiteral("Annulation vente n°7")},
        {"cancel not found", {K::cancel, {}, {}, id}, std::nullopt, QStringLiteral("Annulation de vente")},
        {"inventory", {K::inventory, {}, {}, {}}, std::nullopt, QStringLiteral("Inventaire")},
        {"exit bare", exitOf(StockExitReason::don), std::nullopt, QStringLiteral("Don")},
        {"exit with note", exitOf(StockExitReason::perso, QStringLiteral("goûter")), std::nullopt,
         QStringLiteral("Consommation perso — goûter")},
        {"exit without reason", {K::exit, {}, {}, {}}, std::nullopt, QStringLiteral("Autre")},
        {"unknown", {}, 3, QStringLiteral("—")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(movementReasonLabel(row.decoded, row.receipt), row.expected) << row.name;
}

TEST(MovementLabelTest, ImportAdjustmentReadsAsCorrection)
{
    // An import adjustment decodes to the default value, so it reads as a correction with no
    // reason text.
    const DecodedMovement decoded =
        decodeMovement(QStringLiteral("adjustment"), QStringLiteral("import"));
    EXPECT_EQ(movementKindLabel(decoded.kind), QStringLiteral("Correction"));
    EXPECT_EQ(movementReasonLabel(decoded, std::nullopt), QStringLiteral("—"));
}

TEST(MovementReasonTextsTest, NumbersWithoutLeadingZeros)
{
    EXPECT_EQ(movementReasonSale(1), QStringLiteral("Vente n°1"));
    EXPECT_EQ(movementReasonSale(1024), QStringLiteral("Vente n°1024"));
    EXPECT_EQ(movementReasonCancel(305), QStringLiteral("Annulation vente n°305"));
}

TEST(MovementTotalsTest, SumsQuantitiesAndValuesByType)
{
    // The positive quantity gives 3000 in and the negatives give 1500 + 2000 = 3500 out. Values
    // are 3000 thousandths at 200, which is 600, and 1500 thousandths at 1001, which is 1501.5
    // rounded to 1502. The sale without cost adds nothing.
    const MovementTotals totals = computeMovementTotals({
        {3000, QStringLiteral("entry"), 200},
        {-1500, QStringLiteral("exit"), 1001},
        {-2000, QStringLiteral("sale"), std::nullopt},
    });
    EXPECT_EQ(totals, (MovementTotals{3000, 3500, 1502, 600}));
}

TEST(MovementTotalsTest, TypesAreTakenLiterallyAndMissingCostIsZero)
{
    // The inward 3000 includes the Entry row, yet its cost of 500 reaches no value and neither do
    // the adjustment costs. The entry without cost adds 0, and an empty list gives default totals.
    const MovementTotals totals = computeMovementTotals({
        {0, QStringLiteral("adjustment"), 500},
        {1000, QStringLiteral("Entry"), 500},
        {2000, QStringLiteral("entry"), std::nullopt},
        {-1000, QStringLiteral("adjustment"), 800},
    });
    EXPECT_EQ(totals, (MovementTotals{3000, 1000, 0, 0}));
    EXPECT_EQ(computeMovementTotals({}), MovementTotals{});
}

} // namespace
} // namespace korvi::core
