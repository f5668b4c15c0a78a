/*
 * Stacks a banner behind a child without a layout: the constructor reparents both and orders them,
 * and each resize places them by hand.
 */
#include "ui/banner_stack.h"

namespace korvi::ui {

BannerStack::BannerStack(QWidget *banner, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_banner(banner)
    , m_child(child)
{
    m_banner->setParent(this);
    m_child->setParent(this);
    m_banner->lower();
    m_child->raise();
}

QSize BannerStack::sizeHint() const
{
    return m_child->sizeHint();
}

QSize BannerStack::minimumSizeHint() const
{
    return m_child->minimumSizeHint();
}

void BannerStack::resizeEvent(QResizeEvent *)
{
    // Only the banner's own hint height is used here; the stack's size hints ignore the banner.
    m_banner->setGeometry(0, 0, width(), m_banner->sizeHint().height());
    m_child->setGeometry(rect());
}

} // namespace korvi::ui
