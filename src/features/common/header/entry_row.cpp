/*
 * Draws a clickable row made of an icon tile, a title and subtitle column, and a chevron, as one
 * `QAbstractButton`. `IconTile` holds its own copy of the options and paints either the tinted
 * vector icon or the emoji. `EntryRow` lays out the child widgets, makes all of them ignore the
 * mouse so the row receives every press, and paints its own background: a bordered card, or a flat
 * highlight on hover or press. The hover state is tracked in `m_hovered` through enter and leave
 * events.
 */
#include "features/common/header/entry_row.h"

#include "ui/app_colors.h"
#include "ui/app_fonts.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace korvi::common {

namespace {

// The icon tile: a rounded square in the tile colour with the icon or emoji centred.
class IconTile : public QWidget
{
public:
    // The tile is square, with its side taken from `tileSide`.
    explicit IconTile(const EntryRow::Options &options)
        : m_options(options)
    {
        setFixedSize(options.tileSide, options.tileSide);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_options.tile);
        painter.drawRoundedRect(QRectF(rect()), m_options.tileRadius, m_options.tileRadius);
        // The vector icon wins when both an icon and an emoji are set; the emoji is drawn only
        // when `svg` is empty.
        if (!m_options.svg.isEmpty()) {
            // The icon stays 20px whatever the tile size: on a 44px tile it sits at (12, 12), on a
            // 38px tile at (9, 9).
            const int side = 20;
            const QPoint at((width() - side) / 2, (height() - side) / 2);
            // Rendering at `devicePixelRatioF()` keeps the icon sharp on high-density screens.
            painter.drawPixmap(at, ui::AppIcon::pixmap(m_options.svg, side, m_options.accent, devicePixelRatioF()));
        } else {
            painter.setFont(ui::appFont(400, 19));
            painter.setPen(ui::colors::ink);
            painter.drawText(rect(), Qt::AlignCenter, m_options.emoji);
        }
    }

private:
    EntryRow::Options m_options;
};

} // namespace

EntryRow::EntryRow(Options options, QWidget *parent)
    : QAbstractButton(parent)
    , m_options(std::move(options))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // The title also becomes the button text, so it is what accessibility tools and button lookups
    // see.
    setText(m_options.title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *row = new QHBoxLayout(this);
    // Cards get a slightly smaller left margin than list rows, 14 against 16.
    row->setContentsMargins(m_options.card ? 14 : 16, 12, 14, 12);
    row->setSpacing(14);
    row->addWidget(new IconTile(m_options));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto *title = new ui::ElidedLabel(m_options.title);
    ui::AppText::po(m_options.card ? 700 : 600, 14.5).applyTo(title);
    auto *subtitle = new ui::ElidedLabel(m_options.subtitle);
    ui::AppText::po(500, 12, ui::colors::mutedGrey).applyTo(subtitle);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    // Stretch factor 1 lets the text column take the free width, so the labels elide instead of
    // pushing the chevron out.
    row->addLayout(texts, 1);
    row->addWidget(new ui::AppIcon(QByteArray(ui::icons::chevronRight), 18, ui::colors::faintGrey));

    // The row takes every click, whichever part is under the pointer.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The layout's hint already includes the margins and every child.
QSize EntryRow::sizeHint() const
{
    return layout()->sizeHint();
}

void EntryRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_options.card) {
        painter.setPen(QPen(ui::colors::line, 1));
        // Hover and press share the same highlight colour.
        painter.setBrush(m_hovered || isDown() ? ui::colors::pageBackground : ui::colors::white);
        // The half-pixel inset keeps the 1px border inside the widget rectangle, so it is neither
        // clipped nor blurred.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    } else if (m_hovered || isDown()) {
        // Outside card mode, nothing is painted at rest, so the parent's background shows through.
        painter.fillRect(rect(), ui::colors::pageBackground);
    }
}

void EntryRow::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    // A repaint is needed because only `paintEvent` reflects the hover state.
    update();
    QAbstractButton::enterEvent(event);
}

void EntryRow::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace korvi::common
