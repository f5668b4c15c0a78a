/*
 * Paints a fixed 44 × 44 tile: a white fill at alpha 56 of 255 with corners of radius 15, and the
 * brand logo text centred over it in white at weight 700, size 17.
 */
#include "ui/banner_logo_tile.h"

#include "l10n/app_localizations.h"
#include "ui/app_fonts.h"

#include <QPainter>

namespace korvi::ui {

BannerLogoTile::BannerLogoTile(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(44, 44);
}

void BannerLogoTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 56));
    painter.drawRoundedRect(QRectF(rect()), 15, 15);
    painter.setPen(Qt::white);
    painter.setFont(appFont(700, 17));
    painter.drawText(rect(), Qt::AlignCenter, l10n::AppLocalizations::of().brandLogoText());
}

} // namespace korvi::ui
