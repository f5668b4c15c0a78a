/*
 * Paints the sidebar's cash-session badge as a rounded pill whose ground, dot and text colours all
 * follow m_open, and turns clicks into tapped() only while m_reactive is set. setOpen() swaps the
 * text and repaints; setReactive() swaps the cursor and the focus policy.
 */
#include "features/shell/session_badge.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_fonts.h"

#include <QPainter>

namespace korvi::shell {

namespace {

const QColor kOpenGround(0xE7, 0xF4, 0xEC);
const QColor kClosedDot(0xB4, 0xB2, 0xBD);

} // namespace

SessionBadge::SessionBadge(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("session-badge"));
    setFocusPolicy(Qt::NoFocus);
    // Stretches across the sidebar's width but keeps a fixed height, with sizeHint() giving 38.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Starts on the closed text so that it matches m_open's initial false.
    setText(l10n::AppLocalizations::of().shellSessionClosed());
    // Clicks still arrive while not reactive; they are only dropped here, so no signal reaches the
    // sidebar.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_reactive)
            emit tapped();
    });
}

void SessionBadge::setOpen(bool open)
{
    m_open = open;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setText(open ? texts.shellSessionOpen() : texts.shellSessionClosed());
    // paintEvent() reads m_open for every colour, so a repaint is needed even when the text did
    // not change.
    update();
}

void SessionBadge::setReactive(bool reactive)
{
    m_reactive = reactive;
    setCursor(reactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Tab stops only where Space or Enter does something.
    setFocusPolicy(reactive ? Qt::TabFocus : Qt::NoFocus);
}

QSize SessionBadge::sizeHint() const
{
    return {184, 38};
}

void SessionBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_open ? kOpenGround : ui::colors::pageBackground);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);

    constexpr qreal dot = 8;
    painter.setBrush(m_open ? ui::colors::successGreen : kClosedDot);
    // The 8-pixel dot sits 14 pixels in and is centred vertically: at the hinted height of 38 its
    // top is (38 − 8) / 2 = 15.
    painter.drawEllipse(QRectF(14, (height() - dot) / 2, dot, dot));

    painter.setFont(ui::appFont(600, 12.5));
    painter.setPen(m_open ? ui::colors::successText : ui::colors::bodyGrey);
    // The text starts at x 30, 8 pixels past the dot's right edge at 14 + 8 = 22, and keeps 10
    // pixels clear on the right.
    painter.drawText(rect().adjusted(30, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace korvi::shell
