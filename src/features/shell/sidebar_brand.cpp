/*
 * Paints the top of the sidebar: a square tile in the brand gradient with the logo text centred on
 * it, and the brand name to its right, both taken from the localisations each time it paints.
 */
#include "features/shell/sidebar_brand.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_fonts.h"
#include "ui/app_gradients.h"

#include <QPainter>

namespace korvi::shell {

namespace {

// Side of the logo tile, and also the widget's whole fixed height.
constexpr int kTile = 32;

} // namespace

SidebarBrand::SidebarBrand(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sidebar-brand"));
    // The height is pinned to the tile so that the name, centred vertically in a kTile-high box,
    // lines up with the tile.
    setFixedHeight(kTile);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SidebarBrand::sizeHint() const
{
    // 184 wide, the same hinted width as the session badge and the user card.
    return {184, kTile};
}

void SidebarBrand::paintEvent(QPaintEvent *)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile(0, 0, kTile, kTile);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::brandGradient(tile));
    painter.drawRoundedRect(tile, 9, 9);
    painter.setPen(ui::colors::white);
    painter.setFont(ui::appFont(700, 13));
    painter.drawText(tile, Qt::AlignCenter, texts.brandLogoText());
    painter.setPen(ui::colors::ink);
    painter.setFont(ui::appFont(700, 17));
    // The name starts 10 pixels right of the 32-pixel tile, at x 42, and takes the rest of the
    // width.
    painter.drawText(QRectF(kTile + 10, 0, width() - kTile - 10, kTile), Qt::AlignVCenter | Qt::AlignLeft,
                     texts.brandName());
}

} // namespace korvi::shell
