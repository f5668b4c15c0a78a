#pragma once

#include "core/document/document_output.h"

#include <QPointer>
#include <QWidget>

class QPrinter;

namespace korvi::ui {

// Documents on the desktop: printing through the print dialog, painting the document
// straight onto the chosen printer; sharing by saving the PDF where the user says,
// then opening the saved file with the desktop's viewer; exported files by asking
// where to save them.
class DesktopDocumentOutput final : public core::document::DocumentOutput
{
public:
    // `parent` is the window the dialogs belong to; it may be null.
    explicit DesktopDocumentOutput(QWidget *parent);

    bool print(const core::document::Document &document, const QString &jobName) override;
    bool share(const QByteArray &pdf, const QString &fileName) override;
    std::optional<QString> chooseSavePath(const QString &title, const QString &suggestedFileName) override;

    // Paints `document` on `printer` at its own page size, from the paper's corner.
    static void printOn(QPrinter &printer, const core::document::Document &document);

    // Writes `pdf` to `path` whole, or throws std::runtime_error and leaves any
    // previous file as it was. A shop database file (core::isShopDatabaseFile) is
    // refused before anything is opened.
    static void savePdf(const QByteArray &pdf, const QString &path);

private:
    QPointer<QWidget> m_parent;
};

} // namespace korvi::ui
