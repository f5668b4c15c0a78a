#include "ui/documents/desktop_document_output.h"

#include "core/document/document.h"
#include "core/document/file_name.h"
#include "ui/files/app_file_dialog.h"
#include "ui/files/file_dialogs.h"

#include <QDesktopServices>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QUrl>

#include <stdexcept>

namespace korvi::ui {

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
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printOn(printer, document);
    return true;
}

void DesktopDocumentOutput::savePdf(const QByteArray &pdf, const QString &path)
{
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
