#include "ui/chip_strip.h"

#include "ui/app_colors.h"

#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace korvi::ui {

using namespace Qt::StringLiterals;

ChipStrip::ChipStrip(QWidget *chips, QWidget *parent)
    : QScrollArea(parent)
    , m_chips(chips)
{
    // The chips sit at the top of a holder as tall as the viewport: with no bar to show,
    // the lane stays empty under them instead of pushing them down.
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(chips);
    column->addStretch(1);
    setWidget(holder);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Tab stops at the chips, never at the strip: it follows the chip that has the keyboard.
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    horizontalScrollBar()->setStyleSheet(
        colors::css(u"QScrollBar:horizontal { height: %1px; background: transparent; margin: 2px 0 0 0; }"
                    " QScrollBar::handle:horizontal { background: $lilacLine; border-radius: 3px; min-width: 32px; }"
                    " QScrollBar::add-line, QScrollBar::sub-line { width: 0; }"
                    " QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"_s.arg(barLane)));
    // New or renamed chips change the height the strip asks for.
    chips->installEventFilter(this);
}

QSize ChipStrip::sizeHint() const
{
    return {m_chips->sizeHint().width(), m_chips->sizeHint().height() + barLane};
}

QSize ChipStrip::minimumSizeHint() const
{
    return {0, m_chips->sizeHint().height() + barLane};
}

bool ChipStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chips && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

} // namespace korvi::ui
