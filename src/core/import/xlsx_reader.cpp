/*
 * Reads an XLSX workbook into a Spreadsheet. ZipParts supplies the inflated XML parts, PartReader
 * walks each one as a stream of element starts and ends, and readWorksheet turns one worksheet
 * part into a Sheet of rows of filled cells. readXlsx first reads the shared string table and the
 * workbook's relationship targets, then lists the sheets of xl/workbook.xml in order and resolves
 * each to a worksheet part, falling back to xl/worksheets/sheetN.xml. Only sheets with content are
 * kept; malformed XML in the workbook or a worksheet ends in UnreadableFileException, while broken
 * shared strings or relationships read as empty.
 */
#include "core/import/xlsx_reader.h"

#include "core/import/spreadsheet_exceptions.h"
#include "core/import/xlsx_cells.h"
#include "core/import/zip_parts.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>

namespace korvi::core::importing {

namespace {

using namespace Qt::StringLiterals;

// Row numbers past this make the file unreadable: no product list is that long, and
// every row up to the last one is part of the sheet.
constexpr qint64 kMaxRowIndex = 200000;

// Thrown by PartReader for a syntax error, an unfinished part or a document type declaration;
// sharedStrings and relationships catch it themselves, and readXlsx turns any other one into
// UnreadableFileException.
struct XmlParseError : std::runtime_error
{
    XmlParseError()
        : std::runtime_error("a part of the workbook is not well-formed XML")
    {
    }
};

// A reader of one part. Names are compared exactly as the file writes them, prefixes
// included; a document type declaration is refused like a syntax error, since
// nothing in a workbook needs one and entity definitions can make a small part huge.
class PartReader
{
public:
    // The whole part is decoded from UTF-8 into one QString up front, so the reader never waits
    // for more data.
    explicit PartReader(const QByteArray &utf8)
        : m_xml(QString::fromUtf8(utf8))
    {
        m_xml.setNamespaceProcessing(false);
    }

    // The next start or end of an element, or false at the end of the document.
    bool next()
    {
        while (!m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            // Checked before any other token, so the declaration throws as soon as it is read,
            // before any entity it defines is used.
            if (token == QXmlStreamReader::DTD)
                throw XmlParseError();
            if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::EndElement)
                return true;
        }
        // atEnd is also true once reading has stopped on an error, so the error has to be asked
        // for to tell a broken part from a finished one.
        if (m_xml.hasError())
            throw XmlParseError();
        return false;
    }
    // Both look at the current token only, so they mean something only right after next() returned
    // true.
    bool isStart(QStringView name) const
    {
        return m_xml.tokenType() == QXmlStreamReader::StartElement && m_xml.qualifiedName() == name;
    }
    bool isEnd(QStringView name) const
    {
        return m_xml.tokenType() == QXmlStreamReader::EndElement && m_xml.qualifiedName() == name;
    }
    // The first attribute of the current start element with exactly that name, prefix included;
    // none on any other token.
    std::optional<QString> attribute(QStringView name) const
    {
        for (const QXmlStreamAttribute &a : m_xml.attributes()) {
            if (a.qualifiedName() == name)
                return a.value().toString();
        }
        return std::nullopt;
    }
    // The value of the first attribute whose name, without its prefix, is `local`.
    std::optional<QString> attributeByLocalName(QStringView local) const
    {
        for (const QXmlStreamAttribute &a : m_xml.attributes()) {
            const QStringView name = a.qualifiedName();
            const qsizetype colon = name.lastIndexOf(u':');
            // With no colon, lastIndexOf gives -1 and mid(0) is the whole name, so both "r:id" and
            // a plain "id" match "id", while "sheetId" does not.
            if (name.mid(colon + 1) == local)
                return a.value().toString();
        }
        return std::nullopt;
    }
    // The text of every text node inside the current element, which it leaves behind.
    QString innerText()
    {
        QString text;
        // Depth starts at 1 for the element just opened; text in nested elements is collected too,
        // and the loop stops on the matching end tag, so the caller's next next() reads what
        // follows it.
        int depth = 1;
        while (depth > 0) {
            // A part that stops inside the element throws here instead of returning part of its
            // text.
            if (m_xml.atEnd())
                throw XmlParseError();
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::Characters:
                text += m_xml.text();
                break;
            case QXmlStreamReader::DTD:
            // Invalid is the token readNext gives on a syntax error.
            case QXmlStreamReader::Invalid:
                throw XmlParseError();
            default:
                break;
            }
        }
        return text;
    }

private:
    QXmlStreamReader m_xml;
};

// The texts of all `t` elements inside the current element, joined; leaves it behind.
QString joinedTexts(PartReader &xml, QStringView element)
{
    // The loop also stops at the end of the part, and innerText consumes each `t` with its end
    // tag, so a `t` at any depth counts and the runs of a rich text join into one string.
    QString text;
    while (xml.next() && !xml.isEnd(element)) {
        if (xml.isStart(u"t"))
            text += xml.innerText();
    }
    return text;
}

// Shared strings and relationships are optional: broken ones read as empty.
QStringList sharedStrings(ZipParts &zip)
{
    const std::optional<QByteArray> part = zip.read(u"xl/sharedStrings.xml"_s);
    if (!part)
        return {};
    // A cell of type "s" names a string by its position here, so an `si` without text still takes
    // its place as an empty string and later indexes stay aligned.
    QStringList strings;
    try {
        PartReader xml(*part);
        while (xml.next()) {
            if (xml.isStart(u"si"))
                strings.append(joinedTexts(xml, u"si"));
        }
    } catch (const XmlParseError &) {
        // On a parse error the whole list is dropped, so string cells read as empty rather than as
        // strings taken from a partial table.
        return {};
    }
    return strings;
}

QHash<QString, QString> relationships(ZipParts &zip)
{
    const std::optional<QByteArray> part = zip.read(u"xl/_rels/workbook.xml.rels"_s);
    if (!part)
        return {};
    // Keyed by the Id a sheet entry refers to; QHash::insert lets a later duplicate Id replace an
    // earlier one.
    QHash<QString, QString> targets;
    try {
        PartReader xml(*part);
        while (xml.next()) {
            if (!xml.isStart(u"Relationship"))
                continue;
            const std::optional<QString> id = xml.attribute(u"Id");
            const std::optional<QString> target = xml.attribute(u"Target");
            if (id && target)
                targets.insert(*id, *target);
        }
    } catch (const XmlParseError &) {
        return {};
    }
    return targets;
}

struct SheetEntry
{
    QString name;
    // None when the sheet element has no attribute whose local name is "id".
    std::optional<QString> relationshipId;
};

// Not caught here: a broken workbook part throws XmlParseError up to readXlsx, which makes the
// whole file unreadable.
QList<SheetEntry> workbookSheets(const QByteArray &workbook)
{
    QList<SheetEntry> sheets;
    PartReader xml(workbook);
    while (xml.next()) {
        if (!xml.isStart(u"sheet"))
            continue;
        // Counted from 1 in workbook order, so an unnamed second sheet is called "Feuille 2".
        const qsizetype position = sheets.size() + 1;
        sheets.append({xml.attribute(u"name").value_or(u"Feuille "_s + QString::number(position)),
                       xml.attributeByLocalName(u"id")});
    }
    return sheets;
}

// "/xl/worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml"; "worksheets/sheet1.xml" and
// "./worksheets/sheet1.xml" both give the same path, read from xl/.
QString partOfTarget(const QString &target)
{
    if (target.startsWith(u'/'))
        return target.mid(1);
    QString relative = target;
    if (relative.startsWith(u'.'))
        relative.remove(0, 1);
    if (relative.startsWith(u'/'))
        relative.remove(0, 1);
    return u"xl/"_s + relative;
}

// Called on a `c` start element; returns with the reader past that cell's end tag.
QString cellText(PartReader &xml, const QStringList &shared)
{
    const std::optional<QString> type = xml.attribute(u"t");
    if (type == u"inlineStr"_s)
        return joinedTexts(xml, u"c");
    std::optional<QString> value;
    while (xml.next() && !xml.isEnd(u"c")) {
        // Only the first `v` is kept, but the loop still runs to `</c>` so the reader leaves the
        // cell behind.
        if (!value && xml.isStart(u"v"))
            value = xml.innerText();
    }
    if (!value)
        return {};
    if (type == u"s"_s) {
        bool ok = false;
        const qint64 index = value->trimmed().toLongLong(&ok);
        // An index that is not a number or lies outside the table gives an empty text, which
        // readWorksheet then drops like an empty cell.
        return ok && index >= 0 && index < shared.size() ? shared.at(index) : QString();
    }
    // Any other type, such as "str" or "b", comes back exactly as stored: a boolean cell gives "1"
    // or "0".
    if (!type || type == u"n"_s)
        return numberCellText(*value);
    return *value;
}

// The sheet of one worksheet part; every row up to the last one, each holding only
// its filled cells.
Sheet readWorksheet(const QString &name, const QByteArray &part, const QStringList &shared)
{
    // Keyed by row index counted from 0; QMap keeps the rows sorted whatever order the part lists
    // them in.
    QMap<qint64, QMap<qsizetype, QString>> rows;
    qint64 rowIndex = -1;
    qsizetype width = 0;
    bool anyRow = false;
    PartReader xml(part);
    while (xml.next()) {
        if (!xml.isStart(u"row"))
            continue;
        anyRow = true;
        bool ok = false;
        const qint64 number = xml.attribute(u"r").value_or(QString()).toLongLong(&ok);
        // r="5" gives index 4; a missing or unreadable r gives one past the previous row, so a
        // first such row gets 0 from the starting -1.
        rowIndex = ok && number > 0 ? number - 1 : rowIndex + 1;
        if (rowIndex > kMaxRowIndex)
            throw unreadableBecause("a row number is beyond any product list");
        QMap<qsizetype, QString> cells;
        qsizetype column = -1;
        while (xml.next() && !xml.isEnd(u"row")) {
            if (!xml.isStart(u"c"))
                continue;
            const std::optional<QString> reference = xml.attribute(u"r");
            // A cell with no reference goes one column past the previous cell of the same row,
            // starting at 0 from the -1 above.
            const std::optional<qsizetype> at = reference ? columnOfReference(*reference) : column + 1;
            if (!at || *at >= Spreadsheet::maxColumns)
                throw unreadableBecause("a cell lies beyond the last column");
            // Set even for a cell that turns out empty, so a following cell without a reference
            // still counts on from it.
            column = *at;
            const QString text = cellText(xml, shared);
            if (text.isEmpty())
                continue;
            cells.insert(column, text);
            // Only filled cells count toward the width: a filled cell in column C makes it at
            // least 3.
            width = std::max(width, column + 1);
        }
        // A second row of the same number replaces the first.
        rows.insert(rowIndex, cells);
    }
    if (!anyRow)
        return Sheet(name, {}, 0);
    // Sized by the highest row number, so rows the part skips stay as empty rows: rows 1 and 4
    // give four entries, two of them empty.
    QList<SheetRowCells> grid(rows.lastKey() + 1);
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell)
            grid[row.key()].append({cell.key(), cell.value()});
    }
    return Sheet(name, std::move(grid), width);
}

} // namespace

Spreadsheet readXlsx(const QByteArray &bytes)
{
    ZipParts zip(bytes);
    const std::optional<QByteArray> workbook = zip.read(u"xl/workbook.xml"_s);
    // Thrown outside the try, so this exception and any from ZipParts pass on unchanged.
    if (!workbook)
        throw unreadableBecause("the archive has no workbook");
    try {
        // Shared strings must be read before any worksheet, since cellText resolves string cells
        // through them.
        const QStringList shared = sharedStrings(zip);
        const QHash<QString, QString> targets = relationships(zip);
        const QList<SheetEntry> entries = workbookSheets(*workbook);
        Spreadsheet result;
        for (qsizetype n = 1; n <= entries.size(); ++n) {
            const SheetEntry &entry = entries.at(n - 1);
            // n counts entries from 1, so the fifth sheet falls back to
            // "xl/worksheets/sheet5.xml".
            const QString fallback = u"xl/worksheets/sheet"_s + QString::number(n) + u".xml"_s;
            const auto target = entry.relationshipId ? targets.constFind(*entry.relationshipId) : targets.cend();
            QString path = target == targets.cend() ? fallback : partOfTarget(*target);
            // A target that points at a part the archive lacks falls back to the numbered path
            // too.
            if (!zip.contains(path))
                path = fallback;
            const std::optional<QByteArray> part = zip.read(path);
            // A sheet whose part is absent even under the fallback path is skipped, not an error.
            if (!part)
                continue;
            Sheet sheet = readWorksheet(entry.name, *part, shared);
            if (sheet.hasContent())
                result.put(std::move(sheet));
        }
        if (result.isEmpty())
            throw unreadableBecause("no sheet of the workbook has content");
        return result;
    } catch (const XmlParseError &) {
        // The XmlParseError becomes the cause() of the exception thrown; an
        // UnreadableFileException raised inside the try is not caught here and passes on as it is.
        throw UnreadableFileException(std::current_exception());
    }
}

} // namespace korvi::core::importing
