#pragma once

#include "core/account/account_state.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace korvi::shops {

// One shop of "Mes boutiques": a round icon (asleep or shop front), the name, "En
// sommeil" and "Boutique active" below it as they apply, and the button of its menu. A
// click on a shop that is neither active nor asleep asks to enter it.
class ShopRow : public QWidget
{
    Q_OBJECT

public:
    ShopRow(const core::ShopEntry &shop, bool active, QWidget *parent = nullptr);

    const core::ShopEntry &shop() const { return m_shop; }
    bool isTappable() const { return !m_active && !m_shop.sleeping; }
    QToolButton *menuButton() const { return m_menu; }

signals:
    void tapped();
    void menuRequested(const QPoint &globalPos);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    core::ShopEntry m_shop;
    bool m_active;
    QToolButton *m_menu;
};

} // namespace korvi::shops
