/*
 * Checks how ariary amounts are written in French words and how invoice numbers and PDF file names
 * are padded. A parameterised suite passes each WordsCase to ariaryInWords and compares the exact
 * text, naming the amount that fails. The cases cover the irregular parts of French counting: the
 * "et un" joins, seventy and ninety built on sixty and eighty, and the plural s that vingts and
 * cents lose before a following number. They then go on to millions, milliards, negative amounts
 * and both 64-bit extremes. A second test checks that padding sets a minimum width and never cuts
 * digits.
 */
#include "core/invoice/amount_in_words.h"
#include "core/invoice/invoice_pdf.h"
#include "core/invoice/stored_invoice.h"

#include <gtest/gtest.h>

#include <limits>

using namespace korvi::core::invoice;

namespace {

// One expected wording. The text is compared byte for byte after toStdString, so accents, hyphens
// and spaces must match exactly.
struct WordsCase
{
    qint64 amount;
    const char *words;
};

class AriaryInWordsTest : public ::testing::TestWithParam<WordsCase>
{
};

TEST_P(AriaryInWordsTest, WritesTheAmountInFrenchWords)
{
    EXPECT_EQ(ariaryInWords(GetParam().amount).toStdString(), GetParam().words) << "amount " << GetParam().amount;
}

// The plural s stays on 80, 180, 200 and 80000 but drops before a following number, as in 81 and
// 201. 280 keeps vingts while cent loses its s. 1000 reads mille with no un, yet a million reads
// un million. The case 1000000000000 and the maximum show that a count above 999 milliards is
// itself written in words before milliards.
INSTANTIATE_TEST_SUITE_P(
    Amounts, AriaryInWordsTest,
    ::testing::Values(
        WordsCase{0, "zéro ariary"}, WordsCase{1, "un ariary"}, WordsCase{16, "seize ariary"},
        WordsCase{17, "dix-sept ariary"}, WordsCase{20, "vingt ariary"}, WordsCase{21, "vingt et un ariary"},
        WordsCase{22, "vingt-deux ariary"}, WordsCase{61, "soixante et un ariary"},
        WordsCase{70, "soixante-dix ariary"}, WordsCase{71, "soixante-onze ariary"},
        WordsCase{79, "soixante-dix-neuf ariary"}, WordsCase{80, "quatre-vingts ariary"},
        WordsCase{81, "quatre-vingt-un ariary"}, WordsCase{91, "quatre-vingt-onze ariary"},
        WordsCase{100, "cent ariary"}, WordsCase{101, "cent un ariary"}, WordsCase{180, "cent quatre-vingts ariary"},
        WordsCase{200, "deux cents ariary"}, WordsCase{201, "deux cent un ariary"},
        WordsCase{280, "deux cent quatre-vingts ariary"}, WordsCase{1000, "mille ariary"},
        WordsCase{1001, "mille un ariary"}, WordsCase{2000, "deux mille ariary"},
        WordsCase{12500, "douze mille cinq cents ariary"}, WordsCase{21000, "vingt et un mille ariary"},
        WordsCase{80000, "quatre-vingts mille ariary"}, WordsCase{200000, "deux cents mille ariary"},
        WordsCase{1000000, "un million ariary"}, WordsCase{1500000, "un million cinq cents mille ariary"},
        WordsCase{2000000, "deux millions ariary"},
        WordsCase{1234567, "un million deux cent trente-quatre mille cinq cent soixante-sept ariary"},
        WordsCase{1000000000, "un milliard ariary"},
        WordsCase{2500000000, "deux milliards cinq cents millions ariary"},
        WordsCase{Q_INT64_C(1000000000000), "mille milliards ariary"}, WordsCase{-1, "moins un ariary"},
        WordsCase{-5000, "moins cinq mille ariary"},
        WordsCase{std::numeric_limits<qint64>::max(),
                  "neuf milliards deux cent vingt-trois millions trois cent soixante-douze mille trente-six milliards "
                  "huit cent cinquante-quatre millions sept cent soixante-quinze mille huit cent sept ariary"},
        // No absolute value of its own in 64 bits: written without overflow.
        WordsCase{std::numeric_limits<qint64>::min(),
                  "moins neuf milliards deux cent vingt-trois millions trois cent soixante-douze mille trente-six "
                  "milliards huit cent cinquante-quatre millions sept cent soixante-quinze mille huit cent huit "
                  "ariary"}));

// formatInvoiceNumber pads to four digits with leading zeros, so 7 gives 0007, while 12345 keeps
// all five digits. invoiceFileName puts the same padded text between facture_ and .pdf.
TEST(InvoiceNumberTest, PadsToFourDigitsWithoutCutting)
{
    const QList<std::pair<qint64, const char *>> cases{{0, "0000"}, {7, "0007"}, {42, "0042"}, {9999, "9999"},
                                                       {12345, "12345"}};
    for (const auto &[number, text] : cases)
        EXPECT_EQ(formatInvoiceNumber(number).toStdString(), text) << number;
    EXPECT_EQ(invoiceFileName(7), QStringLiteral("facture_0007.pdf"));
    EXPECT_EQ(invoiceFileName(12345), QStringLiteral("facture_12345.pdf"));
}

} // namespace
