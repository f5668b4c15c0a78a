/*
 * Paints the page background and centres the child horizontally, no wider than the set width and
 * as tall as the page. Resizes and width changes re-place the child, and the size hints report the
 * child's own hints with the width capped.
 */
#include "ui/desktop_page.h"

#include "ui/app_colors.h"

#include <QPainter>

namespace korvi::ui {

DesktopPage::DesktopPage(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    if (m_child)
        m_child->setParent(this);
}

void DesktopPage::setMaxContentWidth(int width)
{
    m_maxWidth = width;
    // updateGeometry tells the parent layout that the capped hints changed; placeChild applies the
    // new width at once.
    updateGeometry();
    placeChild();
}

QSize DesktopPage::sizeHint() const
{
    if (!m_child)
        return {m_maxWidth, 0};
    const QSize hint = m_child->sizeHint();
    return {qMin(hint.width(), m_maxWidth), hint.height()};
}

QSize DesktopPage::minimumSizeHint() const
{
    if (!m_child)
        return {0, 0};
    const QSize hint = m_child->minimumSizeHint();
    return {qMin(hint.width(), m_maxWidth), hint.height()};
}

void DesktopPage::resizeEvent(QResizeEvent *)
{
    placeChild();
}

void DesktopPage::placeChild()
{
    if (!m_child)
        return;
    const int width = qMin(this->width(), m_maxWidth);
    m_child->setGeometry((this->width() - width) / 2, 0, width, height());
}

void DesktopPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colors::pageBackground);
}

} // namespace korvi::ui
