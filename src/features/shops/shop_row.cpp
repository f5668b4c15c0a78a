#include "features/shops/shop_row.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvi::shops {

ShopRow::ShopRow(const core::ShopEntry &shop, bool active, QWidget *parent)
    : QWidget(parent)
    , m_shop(shop)
    , m_active(active)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("shop-row-") + shop.id);
    setMinimumHeight(68);
    if (isTappable())
        setCursor(Qt::PointingHandCursor);

    auto *badge = new QWidget;
    badge->setFixedSize(42, 42);
    badge->setObjectName(QStringLiteral("shop-badge"));
    badge->setStyleSheet(QStringLiteral("#shop-badge { background: %1; border-radius: 21px; }")
                             .arg((shop.sleeping ? ui::colors::line : ui::colors::lightViolet).name()));
    auto *badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(new ui::AppIcon(shop.sleeping ? ui::icons::asleep : ui::icons::storefront, 22,
                                           shop.sleeping ? ui::colors::bodyGrey : ui::colors::brandViolet),
                           0, Qt::AlignCenter);

    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel *name = new QLabel(shop.name);
    name->setObjectName(QStringLiteral("shop-name"));
    ui::AppText::po(700, 15).applyTo(name);
    names->addWidget(name);
    if (shop.sleeping) {
        QLabel *asleep = new QLabel(texts.shopsAsleep());
        asleep->setObjectName(QStringLiteral("shop-asleep"));
        ui::AppText::po(500, 12, ui::colors::mutedGrey).applyTo(asleep);
        names->addWidget(asleep);
    }
    if (active) {
        QLabel *current = new QLabel(texts.shopsActive());
        current->setObjectName(QStringLiteral("shop-active"));
        ui::AppText::po(600, 12, ui::colors::successText).applyTo(current);
        names->addWidget(current);
    }

    m_menu = new QToolButton;
    m_menu->setObjectName(QStringLiteral("shop-menu-") + shop.id);
    m_menu->setIcon(QIcon(ui::AppIcon::pixmap(ui::icons::moreVertical, 20, ui::colors::bodyGrey, devicePixelRatioF())));
    m_menu->setIconSize(QSize(20, 20));
    m_menu->setAutoRaise(true);
    m_menu->setCursor(Qt::PointingHandCursor);
    m_menu->setFixedSize(36, 36);
    connect(m_menu, &QToolButton::clicked, this,
            [this] { emit menuRequested(m_menu->mapToGlobal(QPoint(0, m_menu->height()))); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(14);
    row->addWidget(badge);
    row->addLayout(names, 1);
    row->addWidget(m_menu);
}

void ShopRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isTappable())
        emit tapped();
    QWidget::mouseReleaseEvent(event);
}

void ShopRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_active ? ui::colors::brandViolet : ui::colors::line);
    painter.setBrush(ui::colors::white);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

} // namespace korvi::shops
