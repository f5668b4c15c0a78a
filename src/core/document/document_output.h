#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace korvi::core::document {

class Document;

// How a document action ended. A closed dialog is no failure.
enum class OutputResult { Done, Cancelled, Failed };

// Where documents leave the program: the print dialog, the desktop's sharing (a
// save dialog, then the saved file opened), or a save dialog for exported files. The screens get the desktop one; tests
// record what would have been printed or shared.
class DocumentOutput
{
public:
    virtual ~DocumentOutput();

    // Lets the user choose a printer and prints `document` on it, each page at the
    // document's own size. False when the dialog was closed without printing.
    // Throws when printing fails.
    virtual bool print(const Document &document, const QString &jobName) = 0;

    // Offers the PDF file `pdf` under the suggested `fileName`. False when the user
    // cancelled. Throws when the file cannot be written.
    virtual bool share(const QByteArray &pdf, const QString &fileName) = 0;

    // Asks where to save a file: a save dialog titled `title` with `suggestedFileName`
    // in its name field, every file type offered. The path exactly as chosen, or none
    // when the user cancelled. Writes nothing.
    virtual std::optional<QString> chooseSavePath(const QString &title, const QString &suggestedFileName) = 0;
};

// Runs a document action (building the document, then printing or sharing it) and
// tells how it ended: Done when `action` gives true, Cancelled when false, Failed
// when it throws; a failure is logged with `what`, never passed on.
OutputResult runOutputAction(const char *what, const std::function<bool()> &action);

} // namespace korvi::core::document
