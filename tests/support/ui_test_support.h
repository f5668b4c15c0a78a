#pragma once

#include "ui/app_theme.h"

#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QString>
#include <QWidget>

namespace korvi::ui::test {

// Installs the theme once for the test program.
inline void ensureTheme()
{
    static const bool applied = [] {
        applyTheme(*qApp);
        return true;
    }();
    (void)applied;
}

// The widget shown at `size` and drawn on a transparent image, so that what it
// leaves unpainted stays transparent.
inline QImage render(QWidget *widget, const QSize &size)
{
    widget->resize(size);
    widget->show();
    if (widget->layout())
        widget->layout()->activate();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Saves a picture for a person to look at when KORVI_UI_GRAB_DIR names a folder.
inline void keepForLooking(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("KORVI_UI_GRAB_DIR");
    if (!folder.isEmpty())
        image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The widget as drawn on screen (a window, a dialog or a sheet), kept like above.
inline void grabForLooking(QWidget *widget, const QString &name)
{
    keepForLooking(widget->grab().toImage(), name);
}

} // namespace korvi::ui::test
