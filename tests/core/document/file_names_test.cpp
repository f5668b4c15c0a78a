/*
 * Checks that every file name the application proposes for its documents and exports can be
 * written as it is. Each name is tested in two ways: by the portable rule and by actually creating
 * the file in a temporary folder. Names built from user text are given slashes, colons, quotes and
 * other reserved characters, so each builder's filtering is exercised. portableFileName is checked
 * to replace reserved characters readably rather than drop them.
 */
#include "core/appinfo/backup_file_name.h"
#include "core/document/file_name.h"
#include "core/export/data_export_pdf.h"
#include "core/export/movement_export.h"
#include "core/export/product_revenue_export.h"
#include "core/export/report_pdf.h"
#include "core/invoice/stored_invoice.h"
#include "core/labels/label_sheet.h"
#include "core/labels/loyalty_card_pdf.h"
#include "core/receipt/cash_report.h"
#include "core/receipt/payment_receipt.h"
#include "core/receipt/stored_receipt.h"
#include "support/recording_output.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korvi::core::document {
namespace {

// What Windows, macOS and Linux file systems all refuse in a file name.
bool portable(const QString &name)
{
    // Control characters below 0x20 and these nine characters are refused anywhere in a name. A
    // trailing dot or space is also refused, since Windows strips it.
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || reserved.contains(c))
            return false;
    }
    return !name.isEmpty() && !name.endsWith(u'.') && !name.endsWith(u' ');
}

// The name the cash report's print dialog proposes for its PDF.
QString cashReportJobName()
{
    // The recording output keeps each print job, so the name the cash report proposes is read back
    // from it. An empty string means nothing was printed.
    test::RecordingOutput output;
    const receipt::CashReportSession session{QStringLiteral("Hery"), QDateTime(QDate(2026, 12, 14), QTime(22, 53)),
                                             QDateTime(QDate(2026, 12, 14), QTime(23, 10))};
    // The session opens at 22:53 on 14 December 2026, the moment that the expected job name
    // carries.
    receipt::printCashReport(output, true, session, CashTotals{}, 0, QStringLiteral("Soa"),
                             QDateTime(QDate(2026, 12, 14), QTime(23, 11)));
    return output.printed.isEmpty() ? QString() : output.printed.first().jobName;
}

TEST(DocumentFileNamesTest, EveryProposedNameCanBeWrittenAsItIs)
{
    const QDateTime moment(QDate(2026, 12, 14), QTime(22, 53, 7));
    const struct
    {
        const char *document;
        QString name;
    } cases[] = {
        {"cash report", cashReportJobName()},
        {"receipt", receipt::receiptFileName(42)},
        {"payment receipt", receipt::paymentReceiptFileName()},
        {"invoice", invoice::invoiceFileName(42)},
        {"labels", labels::labelsFileName(QStringLiteral("KV/1A:2B*3C"))},
        {"loyalty card", labels::loyaltyCardFileName(QStringLiteral("c/1?\"<>|"))},
        {"report", exporting::reportFileName()},
        {"data export", exporting::dataExportFileName(moment)},
        {"movements csv", exporting::movementsFileName(moment, QStringLiteral(".csv"))},
        {"movements pdf", exporting::movementsFileName(moment, QStringLiteral(".pdf"))},
        {"product revenue", exporting::productRevenueFileName(2026, 12, QStringLiteral(".pdf"))},
        {"backup", backupFileName(QStringLiteral("Épicerie A/B: \"Soa\""), QStringLiteral("20261214-2253"))},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto &c : cases) {
        EXPECT_TRUE(portable(c.name)) << c.document << ": " << c.name.toStdString();
        QFile file(QDir(folder.path()).filePath(c.name));
        // Opening for writing creates the file, so a name the host refuses fails here.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << c.document << ": " << c.name.toStdString();
        file.close();
        // Written in the folder itself, not in a sub-folder a "/" would have named.
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).contains(c.name))
            << c.document << ": " << c.name.toStdString();
    }
    // The slashes in the date and the colon in the time have become hyphens.
    EXPECT_EQ(cashReportJobName(), QStringLiteral("Rapport de caisse 14-12-2026 22-53"));
}

TEST(DocumentFileNamesTest, APortableNameKeepsWhatIsReadable)
{
    const struct
    {
        QString given;
        QString portable;
    } cases[] = {
        {QStringLiteral("Rapport de caisse 14/12/2026 22:53"), QStringLiteral("Rapport de caisse 14-12-2026 22-53")},
        {QStringLiteral("Reçu «Épicerie» n°1"), QStringLiteral("Reçu «Épicerie» n°1")},
        {QStringLiteral("a\\b*c?d\"e<f>g|h\ti"), QStringLiteral("a-b-c-d-e-f-g-h-i")},
        {QStringLiteral("fin. . "), QStringLiteral("fin")},
        {QStringLiteral(" ."), QStringLiteral("document")},
    };
    // Reserved characters and the tab become hyphens, while accented letters and guillemets stay.
    // Trailing dots and spaces are trimmed. A name that trims to nothing becomes document.
    for (const auto &c : cases)
        EXPECT_EQ(portableFileName(c.given), c.portable) << c.given.toStdString();
}

} // namespace
} // namespace korvi::core::document
