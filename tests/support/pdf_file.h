#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvi::test {

// A PDF read as a reader would read it, through the poppler tools (pdfinfo,
// pdftotext -layout, pdffonts, pdftoppm) run on a temporary copy of its bytes.
class PdfFile
{
public:
    explicit PdfFile(const QByteArray &bytes);

    int pageCount() const;
    // The size of a page (from 1) in points.
    QSizeF pageSize(int page = 1) const;
    // The title kept in the file's information; empty without one.
    QString title() const;

    // A word as placed on its page: its box in points from the page's top left corner.
    struct Word
    {
        QString text;
        QRectF box;
    };
    // The words of a page in reading order, as pdftotext -bbox finds them.
    QList<Word> words(int page = 1) const;

    // The text in layout order, with typographic ligatures ("ﬁ") written out as
    // their letters; 0 for every page.
    QString text(int page = 0) const;
    // The lines of text that are not blank, each with its runs of blanks made one.
    QStringList lines(int page = 0) const;

    // The names of the fonts of the file that are embedded, and of those that are not.
    QStringList embeddedFonts() const;
    QStringList notEmbeddedFonts() const;

    // A page rendered at `dpi`.
    QImage render(int page = 1, int dpi = 100) const;
    // Saves the rendered page as `name`.png in the folder KORVI_DOC_GRAB_DIR names, if any,
    // for a person to look at.
    void keepForLooking(const QString &name, int page = 1, int dpi = 150) const;

private:
    QString run(const QString &program, const QStringList &arguments) const;
    QStringList fonts(bool embedded) const;

    QTemporaryDir m_dir;
    QString m_path;
};

// Success when each of `expected` is found in `lines`, in this order, each on a later
// line than the one before (a line matches when it contains the text).
::testing::AssertionResult linesInOrder(const QStringList &lines, const QStringList &expected);

} // namespace korvi::test
