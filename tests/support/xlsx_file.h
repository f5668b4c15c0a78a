/*
 * Builds XLSX workbooks in memory for tests. workbookOf turns named sheets of cell texts into
 * worksheet XML through worksheetXml, then writes the workbook part and its relationships part,
 * which point at those sheets. It collects every part in a ZipBuilder. ZipBuilder only keeps the
 * parts until bytes() zips them into one QByteArray through QuaZip over a QBuffer, and it throws
 * std::runtime_error when the archive or a part cannot be opened. Each call to bytes() builds a
 * fresh archive from the same list, so a builder can be read more than once.
 */
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <stdexcept>

namespace korvi::test {

// A ZIP archive built in memory, part by part, for tests that read workbooks.
class ZipBuilder
{
public:
    ZipBuilder &add(const QString &path, const QByteArray &content)
    {
        // Parts are kept and later written in the order they are added; adding the same path twice
        // keeps two entries in the list.
        m_parts.append({path, content});
        return *this;
    }

    QByteArray bytes() const
    {
        QByteArray archive;
        // The buffer writes straight into `archive`, so the returned bytes are whatever QuaZip has
        // put through it by the time the zip is closed.
        QBuffer buffer(&archive);
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdCreate))
            throw std::runtime_error("cannot create the archive");
        for (const auto &[path, content] : m_parts) {
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(path)))
                throw std::runtime_error("cannot add a part");
            file.write(content);
            file.close();
        }
        // Closing writes the ZIP central directory at the end of the archive; without it the bytes
        // could not be read back as a ZIP.
        zip.close();
        return archive;
    }

private:
    QList<QPair<QString, QByteArray>> m_parts;
};

// The XML of a worksheet whose rows are given as cell texts: each non-empty text an
// inline string at its reference ("A1"), or a number when it starts with "#" ("#12.5").
inline QByteArray worksheetXml(const QList<QStringList> &rows)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (qsizetype r = 0; r < rows.size(); ++r) {
        xml += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        for (qsizetype c = 0; c < rows.at(r).size(); ++c) {
            const QString text = rows.at(r).at(c);
            // An empty text writes no cell but still takes its column, so the cells after it keep
            // their place: {"a", "", "b"} gives cells A1 and C1.
            if (text.isEmpty())
                continue;
            QByteArray column;
            // Bijective base 26 from the 1-based column: c = 25 gives n = 26, so (26-1)%26 = 25
            // gives "Z". c = 26 gives n = 27, so (27-1)%26 = 0 gives 'A', then n = 26/26 = 1 gives
            // another 'A', making "AA".
            for (qsizetype n = c + 1; n > 0; n = (n - 1) / 26)
                column.prepend(char('A' + (n - 1) % 26));
            const QByteArray reference = column + QByteArray::number(r + 1);
            // A leading "#" gives an untyped cell holding the text after it as its value, which is
            // how a numeric cell reads. Other texts are HTML-escaped so that "<" or "&" keep the
            // XML well formed.
            if (text.startsWith(QLatin1Char('#')))
                xml += "<c r=\"" + reference + "\"><v>" + text.mid(1).toUtf8() + "</v></c>";
            else
                xml += "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text.toHtmlEscaped().toUtf8()
                       + "</t></is></c>";
        }
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

// A workbook of named sheets (see worksheetXml for the cells), with its relationships.
inline ZipBuilder workbookOf(const QList<QPair<QString, QList<QStringList>>> &sheets)
{
    QByteArray workbook = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    ZipBuilder zip;
    // Sheets are numbered from 1: the nth gets sheetId n, relationship rIdn and part
    // xl/worksheets/sheetn.xml. The workbook's r:id and the relationship's Target are what tie the
    // name to the part.
    for (qsizetype n = 1; n <= sheets.size(); ++n) {
        const QByteArray id = "rId" + QByteArray::number(n);
        workbook += "<sheet name=\"" + sheets.at(n - 1).first.toHtmlEscaped().toUtf8() + "\" sheetId=\""
                    + QByteArray::number(n) + "\" r:id=\"" + id + "\"/>";
        rels += "<Relationship Id=\"" + id + "\" Target=\"worksheets/sheet" + QByteArray::number(n) + ".xml\"/>";
        zip.add(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n), worksheetXml(sheets.at(n - 1).second));
    }
    // The workbook and relationships parts are closed and added only after the loop has appended
    // every sheet to both texts.
    zip.add(QStringLiteral("xl/workbook.xml"), workbook + "</sheets></workbook>");
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"), rels + "</Relationships>");
    return zip;
}

} // namespace korvi::test
