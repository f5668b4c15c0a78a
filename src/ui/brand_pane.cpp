/*
 * Builds the brand pane of the sign-in card as one fixed-width column: the logo tile, the name,
 * the tagline, one ticked line per feature, and the version pinned to the bottom. Two local
 * widgets paint the tile and the ticks, and two helpers make the labels and the feature lines. The
 * version text is set at build time and again at each show. paintEvent fills a shape rounded only
 * on its left corners with the brand gradient and draws a faint disc clipped to it.
 */
#include "ui/brand_pane.h"

#include "core/appinfo/app_version.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_fonts.h"
#include "ui/app_gradients.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace korvi::ui {

namespace {

// Alpha 225 and 150 of 255 make the tagline read nearly white and the version fainter.
const QColor kSoftWhite(255, 255, 255, 225);
const QColor kFaintWhite(255, 255, 255, 150);

// The 46 × 46 translucent tile with "K+".
class LogoTile : public QWidget
{
public:
    LogoTile()
    {
        setFixedSize(46, 46);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 56));
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
        painter.setPen(Qt::white);
        painter.setFont(appFont(800, 18));
        painter.drawText(rect(), Qt::AlignCenter, l10n::AppLocalizations::of().brandLogoText());
    }
};

// A green disc with a white tick.
class Tick : public QWidget
{
public:
    Tick()
    {
        setFixedSize(20, 20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::successGreen);
        painter.drawEllipse(QRectF(rect()));
        // The 14-pixel check at offset 3 leaves 3 pixels on each side of the 20-pixel disc, so it
        // sits centred; the device pixel ratio keeps it sharp on high-density screens.
        painter.drawPixmap(3, 3, AppIcon::pixmap(icons::check, 14, Qt::white, devicePixelRatioF()));
    }
};

QLabel *paneLabel(const QString &text, const TextStyle &style, bool wrap)
{
    QLabel *label = styledLabel(text, style);
    label->setWordWrap(wrap);
    return label;
}

QWidget *featureLine(const QString &text)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Top alignment keeps the tick level with the first line when the text wraps onto several
    // lines.
    row->addWidget(new Tick, 0, Qt::AlignTop);
    row->addWidget(paneLabel(text, AppText::po(500, 13, colors::white), true), 1);
    return line;
}

} // namespace

BrandPane::BrandPane(QWidget *parent)
    : QWidget(parent)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setFixedWidth(paneWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(30, 34, 30, 26);
    column->setSpacing(0);
    column->addWidget(new LogoTile);
    column->addSpacing(18);
    column->addWidget(paneLabel(texts.brandName(), AppText::po(700, 22, colors::white), false));
    column->addSpacing(8);
    column->addWidget(paneLabel(texts.brandTagline(), AppText::po(400, 13, kSoftWhite, 1.4), true));
    column->addSpacing(26);
    // Each feature, the last one included, is followed by 12 pixels of spacing before the stretch.
    for (const QString &feature : {texts.brandFeatureOffline(), texts.brandFeatureSync(), texts.brandFeatureReports()}) {
        column->addWidget(featureLine(feature));
        column->addSpacing(12);
    }
    // The stretch takes all the spare height, which pushes the version label down to the bottom
    // margin.
    column->addStretch(1);
    m_version = paneLabel(QString(), AppText::po(400, 11, kFaintWhite), false);
    column->addWidget(m_version);
    m_version->setText(texts.brandVersionPrefix() + core::AppVersion::current());
}

void BrandPane::showEvent(QShowEvent *)
{
    // The version may have become known since the pane was built.
    m_version->setText(l10n::AppLocalizations::of().brandVersionPrefix() + core::AppVersion::current());
}

void BrandPane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Rounded on the card's left corners only.
    const QRectF area = rect();
    const qreal r = cornerRadius;
    QPainterPath shape;
    shape.moveTo(area.left() + r, area.top());
    shape.lineTo(area.topRight());
    shape.lineTo(area.bottomRight());
    shape.lineTo(area.left() + r, area.bottom());
    // This arc draws the bottom-left corner: it starts at the bottom of the 2r box (270°) and
    // turns 90° clockwise to the box's left side; with r = 22 the box is 44 × 44 in the
    // bottom-left corner.
    shape.arcTo(QRectF(area.left(), area.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    shape.lineTo(area.left(), area.top() + r);
    shape.arcTo(QRectF(area.left(), area.top(), 2 * r, 2 * r), 180, -90);
    shape.closeSubpath();
    painter.fillPath(shape, brandPaneGradient(area));
    // Clipping to the shape cuts off the disc, which is 220 across and reaches 100 past the right
    // edge and 50 below the bottom.
    painter.setClipPath(shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 18));
    painter.drawEllipse(QRectF(area.right() - 120, area.bottom() - 170, 220, 220));
}

} // namespace korvi::ui
