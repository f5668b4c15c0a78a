/*
 * Tests DesktopDocumentOutput, the desktop's way of printing, saving and sharing documents. Each
 * case either prints a receipt onto a PDF printer and compares the result with the document's own
 * PDF, or drives the save and print dialogs. Those dialogs are modal and block the call that opens
 * them, so each test arms whenDialogShows before making that call. The armed answer then runs from
 * inside the dialog's event loop. OpenedFiles takes over file URLs for its lifetime, so sharing
 * records the path it opens and starts no viewer.
 */
#include "core/receipt/cash_report.h"
#include "core/receipt/receipt_pdf.h"
#include "support/pdf_file.h"
#include "support/temp_env.h"
#include "ui/documents/desktop_document_output.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace korvi::core;
using korvi::test::PdfFile;
using korvi::ui::DesktopDocumentOutput;
using namespace Qt::StringLiterals;

namespace {

// A one-line receipt whose subtotal and total both equal that line's total, shared by the print,
// share and focus cases.
receipt::ReceiptInputs smallReceipt()
{
    receipt::ReceiptInputs in;
    in.shopName = QStringLiteral("Épicerie Soa");
    in.receiptNumber = 42;
    in.soldAt = QDateTime(QDate(2026, 3, 5), QTime(9, 7));
    in.lines = {receipt::ReceiptLine{QStringLiteral("Riz"), 2000, 2500, 5000, 0}};
    in.subtotal = 5000;
    in.total = 5000;
    in.paymentLabel = QStringLiteral("Espèces");
    in.cashierName = QStringLiteral("Hery");
    return in;
}

// Answers the next modal dialog of type T as a user would, once it shows.
template<typename T>
void whenDialogShows(const std::function<void(T *)> &answer)
{
    // The timer is parented to the application so it outlives the caller's frame. The call that
    // opens the dialog blocks in a modal loop, which still runs timers, and the timer checks every
    // 20 ms.
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        // A modal widget of another type is ignored and polling goes on. The timer is stopped
        // before answering because an answer may open a nested modal dialog and block, as the
        // print dialog's file chooser does. Each armed call therefore answers exactly one dialog.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start(20);
}

// Types `path` in the name field of a save dialog and accepts it, as a user would.
void saveAs(QFileDialog *dialog, const QString &path)
{
    // The name field is looked up by its object name in Qt's widget-based dialog. If it is absent,
    // the dialog is rejected so the blocking call returns instead of waiting forever.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name) {
        ADD_FAILURE() << "the save dialog has no name field";
        dialog->reject();
        return;
    }
    name->setText(path);
    // QFileDialog keeps accept out of its public interface, so it is reached through the
    // meta-object system. It runs the same checks as pressing the dialog's save button.
    QMetaObject::invokeMethod(dialog, "accept");
}

// Catches the desktop's opening of files, so that no viewer starts during the tests.
class OpenedFiles : public QObject
{
    Q_OBJECT
public:
    // Registers this object for the "file" scheme, so opening a local file calls the open slot.
    // The destructor unregisters it so later tests get the normal handler back.
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Local paths in the order they were opened.
    QStringList paths;

public slots:
    void open(const QUrl &url) { paths.append(url.toLocalFile()); }
};

// Printing must reproduce the written ticket: one page, a width near 226.77, a height within one
// unit of the document's own PDF, and identical text lines.
TEST(DesktopDocumentOutputTest, TheTicketPrintsOnAPrinterAsItIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    const document::Document ticket = receipt::buildReceiptDocument(smallReceipt(), receipt::TicketStyle::standard());
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        DesktopDocumentOutput::printOn(printer, ticket);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PdfFile printed(file.readAll());
    const PdfFile written(ticket.toPdf());
    EXPECT_EQ(printed.pageCount(), 1);
    EXPECT_NEAR(printed.pageSize().width(), 226.77, 0.5);
    EXPECT_NEAR(printed.pageSize().height(), written.pageSize().height(), 1.0);
    EXPECT_EQ(printed.lines(), written.lines());
    printed.keepForLooking(QStringLiteral("receipt_on_printer"));
}

// share suggests the given file name, writes the bytes unchanged to the path the user types, then
// opens that one path once.
TEST(DesktopDocumentOutputTest, SharingSavesThePdfWhereTheUserSaysThenOpensIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ticket.pdf"));
    OpenedFiles opened;
    QString suggested;
    // The suggested path is read before typing replaces it.
    whenDialogShows<QFileDialog>([&](QFileDialog *dialog) {
        suggested = dialog->selectedFiles().value(0);
        saveAs(dialog, path);
    });
    DesktopDocumentOutput output(nullptr);
    const QByteArray pdf = receipt::buildReceiptPdf(smallReceipt());
    EXPECT_TRUE(output.share(pdf, QStringLiteral("recu_42.pdf")));
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/recu_42.pdf"))) << suggested.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), pdf);
    EXPECT_EQ(opened.paths, QStringList{path}) << opened.paths.join(u',').toStdString();
}

// Rejecting either dialog makes the call return false. A rejected save dialog also opens nothing.
TEST(DesktopDocumentOutputTest, ClosingADialogWritesAndPrintsNothing)
{
    OpenedFiles opened;
    DesktopDocumentOutput output(nullptr);
    whenDialogShows<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_FALSE(output.share(QByteArray("%PDF"), QStringLiteral("recu_1.pdf")));
    EXPECT_TRUE(opened.paths.isEmpty());

    whenDialogShows<QPrintDialog>([](QPrintDialog *dialog) { dialog->reject(); });
    EXPECT_FALSE(output.print(receipt::buildReceiptDocument(smallReceipt(), receipt::TicketStyle::standard()),
                              QStringLiteral("recu_42")));
}

// The parent folders do not exist and savePdf does not create them, so the write fails with
// std::runtime_error.
TEST(DesktopDocumentOutputTest, AFileThatCannotBeWrittenIsAFailure)
{
    QTemporaryDir dir;
    EXPECT_THROW(
        DesktopDocumentOutput::savePdf(QByteArray("%PDF"), dir.filePath(QStringLiteral("missing/folder/a.pdf"))),
        std::runtime_error);
}

// chooseSavePath only asks; it neither writes a file nor adds an extension. The typed name has no
// ".csv", and it comes back unchanged.
TEST(DesktopDocumentOutputTest, TheSaveDialogOffersEveryTypeAndGivesThePathAsTyped)
{
    QTemporaryDir dir;
    const QString typed = dir.filePath(QStringLiteral("export-sans-extension"));
    QString title;
    QStringList filters;
    QString suggested;
    whenDialogShows<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        suggested = dialog->selectedFiles().value(0);
        saveAs(dialog, typed);
    });
    DesktopDocumentOutput output(nullptr);
    const std::optional<QString> path = output.chooseSavePath(QStringLiteral("Enregistrer l'export"),
                                                              QStringLiteral("korvi-mouvements-20260305-0907.csv"));
    EXPECT_EQ(path, typed);
    EXPECT_EQ(title, QStringLiteral("Enregistrer l'export"));
    // An empty filter list falls back to "*" and passes. Otherwise the single filter must contain
    // a wildcard but no "*." extension pattern, so every file type stays listed.
    EXPECT_TRUE(filters.size() <= 1 && filters.value(0, QStringLiteral("*")).contains(u'*')
                && !filters.value(0).contains(QStringLiteral("*.")))
        << filters.join(u',').toStdString();
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/korvi-mouvements-20260305-0907.csv"))) << suggested.toStdString();
    EXPECT_FALSE(QFile::exists(typed)) << "choosing writes nothing";

    // A rejected dialog yields std::nullopt instead of a path.
    whenDialogShows<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_EQ(output.chooseSavePath(QStringLiteral("t"), QStringLiteral("a.csv")), std::nullopt);
}

TEST(DesktopDocumentOutputTest, EverySaveDialogStartsInTheDocumentsFolder)
{
    korvi::test::TempEnv env;
    const QString documents = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath();
    // The folder is created so the dialog can actually start in it.
    ASSERT_TRUE(QDir().mkpath(documents));
    QStringList folders;
    const auto answer = [&](QFileDialog *dialog) {
        folders.append(dialog->objectName() + u'=' + dialog->directory().absolutePath());
        dialog->reject();
    };
    DesktopDocumentOutput output(nullptr);
    // Armed again before each call, since one arming answers only one dialog. Object names tell
    // the export dialog from the document dialog.
    whenDialogShows<QFileDialog>(answer);
    output.chooseSavePath(QStringLiteral("Enregistrer l'export"), QStringLiteral("korvi-ventes.csv"));
    whenDialogShows<QFileDialog>(answer);
    output.share(QByteArray("%PDF"), QStringLiteral("recu_1.pdf"));
    EXPECT_EQ(folders.join(u'\n').toStdString(),
              QString(u"exportSaveDialog="_s + documents + u"\ndocumentSaveDialog="_s + documents).toStdString());
}

// A document printed to a file starts in the documents folder too, as the cash report
// does the first time: the print dialog's output file and its "…" chooser.
TEST(DesktopDocumentOutputTest, ACashReportPrintedToAFileGoesToTheDocumentsFolder)
{
    // The print dialog's last printer entry is chosen and its output field read. Its "…" button
    // then opens a nested chooser, whose folder is recorded. The report must land at the job name
    // plus ".pdf" in the documents folder, with Done as the result.
    korvi::test::TempEnv env;
    const QString documents = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath();
    ASSERT_TRUE(QDir().mkpath(documents));
    const receipt::CashReportSession session{QStringLiteral("Hery"), QDateTime(QDate(2026, 3, 5), QTime(7, 30)),
                                             std::nullopt};
    const QDateTime printedAt(QDate(2026, 3, 5), QTime(18, 2));
    // The job name comes from the same inputs given to printCashReport, so the expected file name
    // matches what the print proposes.
    const QString jobName = receipt::cashReportJobName(
        receipt::cashReportInputs(false, session, CashTotals{}, std::nullopt, QStringLiteral("Soa"), printedAt));
    QString proposed;
    QString chooserFolder;
    whenDialogShows<QPrintDialog>([&](QPrintDialog *dialog) {
        // These are object names of widgets inside Qt's print dialog. If either is missing, the
        // dialog is rejected so printing returns.
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *output = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!printers || !output) {
            ADD_FAILURE() << "the print dialog has no printer list or output field";
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);
        proposed = output->text();
        // Armed before the click below, because that click blocks in the chooser's own modal loop.
        // The print dialog is captured by value since the outer answer's frame is gone by then.
        whenDialogShows<QFileDialog>([&, dialog](QFileDialog *chooser) {
            chooserFolder = chooser->directory().absolutePath();
            chooser->reject();
            // Printed where proposed; elsewhere (the home folder itself, say) nothing is.
            if (proposed.startsWith(documents + u'/'))
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            else
                dialog->reject();
        });
        // Returns only after the chooser's answer has closed it and either printed or rejected.
        dialog->findChild<QAbstractButton *>(QStringLiteral("fileBrowser"))->click();
    });
    DesktopDocumentOutput output(nullptr);
    const document::OutputResult printed = receipt::printCashReport(output, false, session, CashTotals{}, std::nullopt,
                                                                    QStringLiteral("Soa"), printedAt);
    const QString expected = QDir(documents).filePath(jobName + QStringLiteral(".pdf"));
    EXPECT_EQ(proposed.toStdString(), expected.toStdString());
    EXPECT_EQ(chooserFolder.toStdString(), documents.toStdString());
    EXPECT_EQ(printed, document::OutputResult::Done);
    QFile report(expected);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly)) << "no report at " << qPrintable(expected);
    // The saved file must hold the report's title text.
    EXPECT_TRUE(PdfFile(report.readAll()).text().contains(QStringLiteral("Rapport de caisse")));
}

} // namespace

#include "desktop_document_output_test.moc"
