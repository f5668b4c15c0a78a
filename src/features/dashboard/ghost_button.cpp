/*
 * A dashboard shortcut button marked as the secondary kind, with an 18-pixel violet icon, a
 * pointing cursor and a 40-pixel minimum height; `name` becomes its object name.
 */
#include "features/dashboard/ghost_button.h"

#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"

namespace korvi::dashboard {

GhostButton::GhostButton(const char *iconSvg, const QString &label, const QString &name, QWidget *parent)
    : QPushButton(label, parent)
{
    setObjectName(name);
    setProperty(ui::buttonKind::property, ui::buttonKind::secondary);
    setIcon(ui::AppIcon::pixmap(QByteArray(iconSvg), 18, ui::colors::brandViolet));
    setIconSize(QSize(18, 18));
    setCursor(Qt::PointingHandCursor);
    ui::AppText::po(600, 13).applyTo(this);
    setMinimumHeight(40);
}

} // namespace korvi::dashboard
