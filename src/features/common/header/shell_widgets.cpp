/*
 * Builds the one-pixel divider line and empties layouts for the header widgets.
 */
#include "features/common/header/shell_widgets.h"

#include "ui/app_colors.h"

#include <QLayout>
#include <QWidget>

namespace korvi::common {

QWidget *dividerLine()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, ui::colors::line);
    line->setPalette(palette);
    return line;
}

void clearLater(QLayout *layout)
{
    // takeAt(0) gives null once the layout is empty, which ends the loop; an item with no widget,
    // such as a spacer, is only deleted.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace korvi::common
