#pragma once

#include "core/document/blocks.h"
#include "core/document/document.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace korvi::core::exporting {

// The two faces of the A4 documents (invoice, reports, exports): a regular one and a
// bold one.
class DocumentTheme
{
public:
    // Plus Jakarta Sans Regular and Bold as bundled with the program; none when
    // either cannot be loaded.
    static std::optional<DocumentTheme> loadBundled();
    // The bundled faces, or the system's stand-in for Helvetica when they cannot be
    // loaded, so that a document is always produced.
    static DocumentTheme standard();
    // The system's stand-in for Helvetica, regular and bold.
    static DocumentTheme fallback();

    DocumentTheme(std::optional<QString> regularFamily, std::optional<QString> boldFamily);

    const std::optional<QString> &regularFamily() const { return m_regular; }
    const std::optional<QString> &boldFamily() const { return m_bold; }

    QFont font(qreal size, bool bold) const;
    document::TextStyle style(qreal size, bool bold, const QColor &color = Qt::black,
                              Qt::Alignment alignment = Qt::AlignLeft) const;
    // A text that wraps within the width it is given.
    document::BlockPtr text(const QString &text, qreal size, bool bold, const QColor &color = Qt::black,
                            Qt::Alignment alignment = Qt::AlignLeft) const;
    // A text of one line, cut with "…" when it is wider than its place.
    document::BlockPtr line(const QString &text, qreal size, bool bold, const QColor &color = Qt::black,
                            Qt::Alignment alignment = Qt::AlignLeft) const;
    // The footer "2 / 3" at the right of every page, 9 pt in `color`, 6 pt under the body.
    document::PageBand pageNumberFooter(const QColor &color) const;

private:
    std::optional<QString> m_regular;
    std::optional<QString> m_bold;
};

// The grey of secondary lines (generation time, page numbers).
QColor documentGrey();

} // namespace korvi::core::exporting
