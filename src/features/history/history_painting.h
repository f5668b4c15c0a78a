#pragma once

#include "ui/app_text.h"

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

// Drawing steps shared by the delegates of the history's lists.
namespace korvi::history::internal {

// `text` in `style` within `cell`, elided at its right when too long; struck through
// when `struck`.
void drawCellText(QPainter &painter, const QRect &cell, const QString &text, const ui::TextStyle &style,
                  Qt::Alignment align = Qt::AlignLeft, bool struck = false);

// A rounded label of `text` in `textColor` on `ground`, starting at the left of `cell`
// and centred on its middle; returns the width it took.
int drawPill(QPainter &painter, const QRect &cell, const QString &text, const ui::TextStyle &style,
             const QColor &ground, int height = 24);

} // namespace korvi::history::internal
