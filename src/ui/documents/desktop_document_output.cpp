#include "ui/documents/desktop_document_output.h"

#include "core/appinfo/shop_file_name.h"
#include "core/document/document.h"
#include "core/document/file_name.h"
#include "l10n/app_localizations.h"
#include "ui/files/app_file_dialog.h"
#include "ui/files/file_dialogs.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QUrl>

#include <stdexcept>

namespace korvi::ui {

namespace {

// Before it accepts, Qt's print dialog tries its output file by opening it for
// appending and closing it: on a shop database file that alone drops SQLite's locks,
// and the print would then write over the shop. Its button asks here first, and the
// dialog stays open with the reason. When the dialog is not built as expected, Qt's
// own way is kept, and print() still refuses the file before anything is written.
void refuseShopFileOutput(QPrintDialog &dialog)
{
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    auto *output = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!buttons || !output || dialog.metaObject()->indexOfMethod("_q_checkFields()") < 0)
        return;
    if (!QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr))
        return;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, output] {
        if (output->isEnabled() && core::isShopDatabaseFile(output->text())) {
            QMessageBox::warning(&dialog, dialog.windowTitle(),
                                 l10n::AppLocalizations::of().fileDialogShopFileRefused());
            return;
        }
        QMetaObject::invokeMethod(&dialog, "_q_checkFields");
    });
}

// Qt's dialog proposes to print into a file of the home folder (or of the current one):
// the program's documents start in the documents folder, whether saved or printed to a
// file, under the name Qt proposes (the job's name). The "…" chooser opens where the
// field points.
void startOutputInDocuments(QPrintDialog &dialog, const QPrinter &printer)
{
    auto *output = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!output || !printer.outputFileName().isEmpty())
        return;
    QString name = QFileInfo(output->text()).fileName();
    if (name.isEmpty())
        name = (printer.docName().isEmpty() ? QStringLiteral("document") : printer.docName()) + QStringLiteral(".pdf");
    output->setText(saveDialogStartPath(name));
}

} // namespace

DesktopDocumentOutput::DesktopDocumentOutput(QWidget *parent)
    : m_parent(parent)
{
}

void DesktopDocumentOutput::printOn(QPrinter &printer, const core::document::Document &document)
{
    // The document keeps its own margins: coordinates start at the paper's corner.
    printer.setFullPage(true);
    document.paint(printer);
}

bool DesktopDocumentOutput::print(const core::document::Document &document, const QString &jobName)
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog proposes the job name as the file name of a PDF.
    printer.setDocName(core::document::portableFileName(jobName));
    QPrintDialog dialog(&printer, m_parent);
    dialog.setObjectName(QStringLiteral("documentPrintDialog"));
    refuseShopFileOutput(dialog);
    startOutputInDocuments(dialog, printer);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!printer.outputFileName().isEmpty())
        core::refuseShopDatabaseFile(printer.outputFileName());
    printOn(printer, document);
    return true;
}

void DesktopDocumentOutput::savePdf(const QByteArray &pdf, const QString &path)
{
    core::refuseShopDatabaseFile(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        throw std::runtime_error(QString(u"cannot write " + path + u": " + file.errorString()).toStdString());
}

bool DesktopDocumentOutput::share(const QByteArray &pdf, const QString &fileName)
{
    AppFileDialog dialog(m_parent, QStringLiteral("Enregistrer le document"),
                         saveDialogStartPath(core::document::portableFileName(fileName)),
                         QStringLiteral("PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("documentSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().constFirst();
    savePdf(pdf, path);
    // The file is saved whatever happens next; a desktop without a PDF viewer is no failure.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return true;
}

std::optional<QString> DesktopDocumentOutput::chooseSavePath(const QString &title, const QString &suggestedFileName)
{
    // No filter and no suffix: the file is written under exactly the name the user
    // gives, which may be a ".csv" or a ".json" or anything else.
    AppFileDialog dialog(m_parent, title, saveDialogStartPath(core::document::portableFileName(suggestedFileName)));
    dialog.setObjectName(QStringLiteral("exportSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace korvi::ui
