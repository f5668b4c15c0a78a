#pragma once

#include <QPointF>

class QGlyphRun;
class QPainter;

namespace korvi::core::document::internal {

// Paints a run of glyphs laid out at 72 dots per inch. Outline glyphs go to the
// device as text (a PDF embeds their font and keeps the text readable); glyphs of a
// colour font (emoji), which a PDF cannot embed, are painted as pictures.
void paintGlyphRun(QPainter &painter, const QPointF &origin, const QGlyphRun &run);

} // namespace korvi::core::document::internal
