#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace korvi::expenses {

// A small rounded label at the left of `cell`, vertically centred, as wide as its text.
void drawPill(QPainter *painter, const QRect &cell, const QString &text, const QColor &fill, const QColor &ink);

} // namespace korvi::expenses
