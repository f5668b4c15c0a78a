/*
 * Restyles only the vertical scroll bar of the given scroll area, which must not be null, and
 * leaves its horizontal bar as it was.
 */
#include "ui/slim_scroll_bar.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace korvi::ui {

void useSlimScrollBar(QAbstractScrollArea *area)
{
    // Zero-height add-line and sub-line remove the arrow buttons, and the 2px left margin sets the
    // 6px bar off the content.
    area->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 6px; background: transparent; margin: 0 0 0 2px; }"
        " QScrollBar::handle:vertical { background: #D9D0EE; border-radius: 2px; min-height: 32px; }"
        " QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
        " QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"));
}

} // namespace korvi::ui
