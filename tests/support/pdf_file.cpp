/*
 * Writes the PDF bytes once into a temporary folder, then answers each question by running a
 * poppler command-line tool on that copy through run and parsing its standard output with regular
 * expressions. pageCount, pageSize and title read pdfinfo, words and text read pdftotext, lines
 * splits text further, and both font lists go through fonts over pdffonts. render has pdftoppm
 * write a PNG next to the copy, and keepForLooking saves such a render. Nothing is cached, so
 * every call runs its tool again. linesInOrder works only on the lines it is given.
 */
#include "support/pdf_file.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <stdexcept>

namespace korvi::test {

namespace {

// A reader's search and copy see the letters of a ligature glyph.
QString withLettersForLigatures(QString text)
{
    // Unicode's Latin ligature presentation forms U+FB00 to U+FB04, each mapped to the letters it
    // joins, so a test looking for "office" also matches text drawn with the single ffi glyph.
    static const QList<std::pair<char16_t, const char *>> ligatures{
        {u'\uFB00', "ff"}, {u'\uFB01', "fi"}, {u'\uFB02', "fl"}, {u'\uFB03', "ffi"}, {u'\uFB04', "ffl"}};
    for (const auto &[glyph, letters] : ligatures)
        text.replace(QChar(glyph), QLatin1String(letters));
    return text;
}

} // namespace

// m_path is built from m_dir in the initializer list, which works because m_dir is declared before
// m_path and so is created first.
PdfFile::PdfFile(const QByteArray &bytes)
    : m_path(m_dir.filePath(QStringLiteral("document.pdf")))
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the PDF to a temporary file");
}

QString PdfFile::run(const QString &program, const QStringList &arguments) const
{
    QProcess process;
    process.start(program, arguments);
    // A timeout after 30 s, a crash or a nonzero exit code all throw with the tool's standard
    // error text, so a test never goes on to parse empty output.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw std::runtime_error(QString(program + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError()))
                                     .toStdString());
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfFile::pageCount() const
{
    // The multiline option lets ^ match at the start of the "Pages:" line anywhere in the output.
    // With no match, captured(1) is empty and toInt gives 0.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    return pages.match(run(QStringLiteral("pdfinfo"), {m_path})).captured(1).toInt();
}

QSizeF PdfFile::pageSize(int page) const
{
    // The same page for -f and -l gives one per-page size line, and the pattern takes the first
    // "size: W x H pts". For example, "595.28 x 841.89 pts" gives 595.28 × 841.89; with no match
    // the size is 0 × 0.
    const QString info = run(QStringLiteral("pdfinfo"),
                             {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), m_path});
    const QRegularExpression size(QStringLiteral("size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const QRegularExpressionMatch match = size.match(info);
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

QString PdfFile::title() const
{
    // With the multiline option, (.*)$ stops at the end of the Title line. -enc UTF-8 keeps
    // accented titles intact. A file with no Title line gives an empty string.
    const QRegularExpression pattern(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption);
    return pattern.match(run(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), m_path}))
        .captured(1)
        .trimmed();
}

QList<PdfFile::Word> PdfFile::words(int page) const
{
    // -bbox makes pdftotext write an HTML listing with one word element per word and its box; "-"
    // sends that listing to standard output.
    const QString html = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                              QString::number(page), QStringLiteral("-l"), QString::number(page), m_path,
                              QStringLiteral("-")});
    // The lazy (.*?) stops at the first closing tag, so each match is exactly one word.
    static const QRegularExpression pattern(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(.*?)</word>"));
    QList<Word> found;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(html)) {
        QString text = match.captured(5);
        // &amp; is decoded last, so a word written as "&amp;lt;" comes out as "&lt;" and not as
        // "<".
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        // xMin and yMin give the top left corner, and xMax and yMax give the bottom right.
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        found.append(Word{withLettersForLigatures(text), QRectF(topLeft, bottomRight)});
    }
    return found;
}

QString PdfFile::text(int page) const
{
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // A page of 0 or less leaves out -f and -l, so pdftotext reads every page.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << m_path << QStringLiteral("-");
    return withLettersForLigatures(run(QStringLiteral("pdftotext"), arguments));
}

QStringList PdfFile::lines(int page) const
{
    QStringList result;
    // Splitting on form feeds as well as line feeds keeps the last line of one page apart from the
    // first line of the next, since pdftotext separates pages with a form feed.
    const QStringList raw = text(page).split(QRegularExpression(QStringLiteral("[\\n\\f]")));
    for (const QString &line : raw) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            result.append(simple);
    }
    return result;
}

QStringList PdfFile::fonts(bool embedded) const
{
    // Two heading lines, then one line per font: name, type words, encoding, emb, sub, uni, ids.
    QStringList rows = run(QStringLiteral("pdffonts"), {m_path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList names;
    // mid(2) skips the two heading lines.
    for (const QString &row : rows.mid(2)) {
        const QStringList words = row.simplified().split(QLatin1Char(' '));
        // The emb column is counted from the end because type names such as "Type 1C" contain
        // spaces. For "ABC+Sans CID TrueType Identity-H yes no yes 12 0", the row splits into 9
        // words, and word 9 − 5 = 4 is "yes".
        if (words.size() >= 6 && words.at(words.size() - 5) == (embedded ? QLatin1String("yes") : QLatin1String("no")))
            names.append(words.first());
    }
    return names;
}

QStringList PdfFile::embeddedFonts() const
{
    return fonts(true);
}

QStringList PdfFile::notEmbeddedFonts() const
{
    return fonts(false);
}

QImage PdfFile::render(int page, int dpi) const
{
    // -singlefile makes pdftoppm write prefix.png with no page number added, so each render
    // overwrites the same file in the temporary folder.
    const QString prefix = m_dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), m_path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

void PdfFile::keepForLooking(const QString &name, int page, int dpi) const
{
    // When the variable is unset or empty, nothing is rendered and pdftoppm is not run.
    const QString folder = qEnvironmentVariable("KORVI_DOC_GRAB_DIR");
    if (!folder.isEmpty())
        render(page, dpi).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

::testing::AssertionResult linesInOrder(const QStringList &lines, const QStringList &expected)
{
    // The search for each expected text starts on the line after the previous match, so two texts
    // cannot match one line. For example, lines {"a b"} with expected {"a", "b"} fails on "b".
    qsizetype from = 0;
    for (const QString &wanted : expected) {
        qsizetype found = -1;
        for (qsizetype i = from; i < lines.size() && found < 0; ++i) {
            if (lines.at(i).contains(wanted))
                found = i;
        }
        if (found < 0) {
            return ::testing::AssertionFailure()
                   << "\"" << wanted.toStdString() << "\" not found after line " << from << " in:\n"
                   << lines.join(QLatin1Char('\n')).toStdString();
        }
        from = found + 1;
    }
    return ::testing::AssertionSuccess();
}

} // namespace korvi::test
