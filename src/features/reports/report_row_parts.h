#pragma once

#include "ui/app_text.h"

#include <QColor>
#include <QString>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace korvi::reports::internal {

// A label of one line, cut with an ellipsis when it has no room, named `name`.
QLabel *elided(const QString &text, const ui::TextStyle &style, const QString &name);
// A row widget named `name` and its horizontal layout, without margins.
QHBoxLayout *rowOf(QWidget *row, const QString &name, int spacing = 10);
// A label on the left and a bold value on the right.
QWidget *labelValueRow(const QString &label, const QString &value, const QString &name,
                       const QColor &valueColor = ui::colors::ink);

} // namespace korvi::reports::internal
