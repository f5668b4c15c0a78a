/*
 * Stacks a fixed 78-square tile holding the icon, then the title and the message, in a centred
 * column. The labels come from the same builders the error placeholder uses.
 */
#include "ui/empty_state.h"

#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_card.h"
#include "ui/list_state_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvi::ui {

EmptyState::EmptyState(const QByteArray &iconSvg, const QString &title, const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_title(stateTitle(title))
    , m_message(stateMessage(message))
{
    QVBoxLayout *column = centredColumn(this, 30);
    // 78 × 78: the 36 icon with 21 around it.
    auto *tile = new AppCard(new AppIcon(iconSvg, 36, colors::emptyIcon), 21, colors::emptyTile, 22, QColor());
    tile->setFixedSize(78, 78);
    column->addWidget(tile, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(m_title);
    column->addSpacing(6);
    column->addWidget(m_message);
}

} // namespace korvi::ui
