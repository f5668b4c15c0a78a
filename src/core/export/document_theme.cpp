/*
 * Keeps two optional font families, regular and bold, and turns them into QFonts, text styles and
 * document blocks. loadBundled gives a theme only when both bundled faces load, and standard()
 * otherwise falls back to a theme with no family. In that case font() asks for Helvetica with a
 * sans-serif hint. Every text, line and footer goes through style() and font(), so weight, size
 * and the no-shaping rule apply to each of them.
 */
#include "core/export/document_theme.h"

#include "core/document/document_fonts.h"
#include "core/export/one_line_text_block.h"

namespace korvi::core::exporting {

namespace doc = korvi::core::document;

std::optional<DocumentTheme> DocumentTheme::loadBundled()
{
    std::optional<QString> regular = doc::loadDocumentFont(doc::documentFontPath(doc::DocumentFace::Regular));
    std::optional<QString> bold = doc::loadDocumentFont(doc::documentFontPath(doc::DocumentFace::Bold));
    // One missing face drops both, so standard() never mixes a bundled face with Helvetica.
    if (!regular || !bold)
        return std::nullopt;
    return DocumentTheme(std::move(regular), std::move(bold));
}

DocumentTheme DocumentTheme::standard()
{
    // value_or builds the fallback theme even when the bundled one loads, which costs only two
    // empty optionals.
    return loadBundled().value_or(fallback());
}

DocumentTheme DocumentTheme::fallback()
{
    return DocumentTheme(std::nullopt, std::nullopt);
}

DocumentTheme::DocumentTheme(std::optional<QString> regularFamily, std::optional<QString> boldFamily)
    : m_regular(std::move(regularFamily))
    , m_bold(std::move(boldFamily))
{
}

QFont DocumentTheme::font(qreal size, bool bold) const
{
    QFont font;
    const std::optional<QString> &family = bold ? m_bold : m_regular;
    if (family) {
        font.setFamily(*family);
    } else {
        // The system's usual stand-in for Helvetica, whatever the interface's own font.
        font.setFamily(QStringLiteral("Helvetica"));
        font.setStyleHint(QFont::SansSerif);
    }
    // The weight is set even when a bundled bold family is used, so that family is always
    // requested at Bold weight.
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setPointSizeF(size);
    // No ligatures: the bundled faces give their "ffi" no text in a PDF, so that
    // "affichée" would read "a chée" to a search or a copy.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

doc::TextStyle DocumentTheme::style(qreal size, bool bold, const QColor &color, Qt::Alignment alignment) const
{
    return doc::TextStyle{font(size, bold), color, alignment, false};
}

doc::BlockPtr DocumentTheme::text(const QString &text, qreal size, bool bold, const QColor &color,
                                  Qt::Alignment alignment) const
{
    return doc::text(text, style(size, bold, color, alignment));
}

doc::BlockPtr DocumentTheme::line(const QString &text, qreal size, bool bold, const QColor &color,
                                  Qt::Alignment alignment) const
{
    return std::make_shared<OneLineTextBlock>(text, style(size, bold, color, alignment));
}

doc::PageBand DocumentTheme::pageNumberFooter(const QColor &color) const
{
    // The lambda keeps its own copy of the theme, so the footer stays usable after this theme is
    // gone. Page 2 of 3 gives "2 / 3", right-aligned at 9 pt and padded by 6 and 0.
    return [theme = *this, color](int page, int pageCount) {
        return doc::padded(theme.text(QString::number(page) + QStringLiteral(" / ") + QString::number(pageCount), 9,
                                      false, color, Qt::AlignRight),
                           6, 0);
    };
}

QColor documentGrey()
{
    return QColor(97, 97, 97);
}

} // namespace korvi::core::exporting
