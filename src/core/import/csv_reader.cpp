#include "core/import/csv_reader.h"

#include "core/import/spreadsheet_exceptions.h"

#include <QList>
#include <QStringConverter>
#include <QStringList>

#include <algorithm>

namespace korvi::core::importing {

namespace {

using namespace Qt::StringLiterals;

constexpr qsizetype kLinesForDetection = 10;

bool isStrayControl(QChar c)
{
    return c.category() == QChar::Other_Control && c != u'\t' && c != u'\r' && c != u'\n';
}

bool isMostlyControls(const QString &text)
{
    const qsizetype controls = std::count_if(text.cbegin(), text.cend(), isStrayControl);
    return controls * 10 > text.size();
}

// The text of the file as UTF-8, malformed sequences replaced by the replacement
// character. A file that is no text at all (a picture, an archive or a program renamed
// .csv) is unreadable: it holds NUL bytes, or control characters make more than a tenth
// of it. Where the bytes are not UTF-8 they are weighed as Latin-1, so that the accented
// letters of a sheet saved in an older code page count as letters, and its bytes that
// even Latin-1 reads as controls count against it.
QString decodeCsv(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        throw unreadableBecause("the file holds NUL bytes");
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(bytes);
    if (isMostlyControls(utf8.hasError() ? QString::fromLatin1(bytes) : text))
        throw unreadableBecause("the text is mostly control characters");
    return text;
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The length of the line break at `at` (CRLF counts as one break).
qsizetype lineBreakLength(QStringView text, qsizetype at)
{
    if (text.at(at) == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n')
        return 2;
    return 1;
}

QList<QStringView> firstLines(QStringView text, qsizetype count)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    qsizetype at = 0;
    while (at < text.size() && lines.size() < count) {
        if (isLineBreak(text.at(at))) {
            lines.append(text.mid(start, at - start));
            at += lineBreakLength(text, at);
            start = at;
        } else {
            ++at;
        }
    }
    if (lines.size() < count && start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// Cuts the text into rows of cells; a quoted field may hold separators, line breaks
// and doubled quotes.
class CsvParser
{
public:
    CsvParser(QStringView text, QString separator)
        : m_text(text)
        , m_separator(std::move(separator))
    {
    }

    // Only the filled cells are kept: a wide line of separators costs nothing but its
    // width.
    QList<SheetRowCells> rows()
    {
        QList<SheetRowCells> rows;
        while (m_at < m_text.size())
            rows.append(row());
        return rows;
    }
    // The cells of the longest row.
    qsizetype width() const { return m_width; }

private:
    bool atSeparator() const { return m_text.mid(m_at).startsWith(m_separator); }
    bool atEnd() const { return m_at >= m_text.size(); }

    SheetRowCells row()
    {
        SheetRowCells cells;
        qsizetype column = 0;
        while (true) {
            QString text = field();
            if (!text.isEmpty())
                cells.append({column, std::move(text)});
            if (++column > Spreadsheet::maxColumns)
                throw unreadableBecause("a line has more cells than any sheet may");
            if (atEnd() || isLineBreak(m_text.at(m_at))) {
                if (!atEnd())
                    m_at += lineBreakLength(m_text, m_at);
                break;
            }
            m_at += m_separator.size();
            if (atEnd()) {
                // "a;b;" ends with an empty third cell.
                if (++column > Spreadsheet::maxColumns)
                    throw unreadableBecause("a line has more cells than any sheet may");
                break;
            }
        }
        m_width = std::max(m_width, column);
        return cells;
    }

    QString field()
    {
        if (!atEnd() && m_text.at(m_at) == u'"')
            return quotedField();
        const qsizetype start = m_at;
        while (!atEnd() && !isLineBreak(m_text.at(m_at)) && !atSeparator())
            ++m_at;
        return m_text.mid(start, m_at - start).toString();
    }

    QString quotedField()
    {
        QString text;
        ++m_at;
        while (!atEnd()) {
            const QChar c = m_text.at(m_at);
            if (c != u'"') {
                text += c;
                ++m_at;
                continue;
            }
            if (m_at + 1 < m_text.size() && m_text.at(m_at + 1) == u'"') {
                text += u'"';
                m_at += 2;
                continue;
            }
            ++m_at;
            if (atEnd() || isLineBreak(m_text.at(m_at)) || atSeparator())
                return text;
            text += u'"';
        }
        return text;
    }

    QStringView m_text;
    QString m_separator;
    qsizetype m_at = 0;
    qsizetype m_width = 0;
};

} // namespace

QString detectCsvSeparator(QStringView text)
{
    const QList<QStringView> lines = firstLines(text, kLinesForDetection);
    QString best = u","_s;
    qint64 bestScore = -1;
    for (const QString &candidate : {u","_s, u";"_s, u"\t"_s, u"|"_s}) {
        if (!text.contains(candidate))
            continue;
        qint64 score = 0;
        qsizetype previous = -1;
        for (const QStringView line : lines) {
            if (line.isEmpty())
                continue;
            const qsizetype count = line.count(candidate);
            if (count == 0)
                continue;
            score += count;
            if (count == previous)
                score += 2;
            previous = count;
        }
        if (score > bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

Spreadsheet readCsv(const QByteArray &bytes)
{
    const QString decoded = decodeCsv(bytes);
    if (decoded.trimmed().isEmpty())
        throw unreadableBecause("the text is blank");
    QStringView text = decoded;
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);

    QString separator;
    if (text.startsWith(u"sep=")) {
        qsizetype end = 4;
        while (end < text.size() && !isLineBreak(text.at(end)))
            ++end;
        const QString named = text.mid(4, end - 4).trimmed().toString();
        if (end < text.size() && !named.isEmpty()) {
            separator = named;
            text = text.mid(end + lineBreakLength(text, end));
        }
    }
    if (separator.isEmpty())
        separator = detectCsvSeparator(text);

    CsvParser parser(text, separator);
    QList<SheetRowCells> rows = parser.rows();
    if (rows.isEmpty())
        throw unreadableBecause("the text has no row");
    Sheet sheet(u"CSV"_s, std::move(rows), parser.width());
    if (!sheet.hasContent())
        throw unreadableBecause("no cell of the text has content");
    Spreadsheet result;
    result.put(std::move(sheet));
    return result;
}

} // namespace korvi::core::importing
