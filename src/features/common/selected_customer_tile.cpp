/*
 * Shows a chosen customer as a framed tile with an icon, the name, an optional phone line and a
 * clear button that calls the given callback. A copy of the customer is kept so customer() can
 * return it later. paintEvent draws the rounded frame and fill behind the child widgets.
 */
#include "features/common/selected_customer_tile.h"

#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/icon_tile_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace korvi::common {

using namespace Qt::StringLiterals;

SelectedCustomerTile::SelectedCustomerTile(const data::Customer &customer, std::function<void()> onClear,
                                           QWidget *parent)
    : QWidget(parent)
    , m_customer(customer)
{
    setObjectName(u"customer-tile"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(10);
    row->addWidget(new ui::AppIcon(QByteArray(ui::icons::person), 20, ui::colors::brandViolet));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(ui::styledLabel(customer.name, ui::AppText::po(700, 14, ui::colors::brandViolet),
                                     u"customer-tile-name"_s));
    // The phone is optional, and an empty string counts as no phone, so no blank second line
    // appears.
    if (customer.phone && !customer.phone->isEmpty())
        texts->addWidget(ui::styledLabel(*customer.phone, ui::AppText::po(500, 12, ui::colors::bodyGrey),
                                         u"customer-tile-phone"_s));
    row->addLayout(texts, 1);
    auto *clear = new ui::IconTileButton(QByteArray(ui::icons::close), 32, 16);
    clear->setObjectName(u"customer-clear"_s);
    clear->setIconColor(ui::colors::brandViolet);
    // The callback is moved into the lambda and may be empty; the check skips calling an empty
    // std::function.
    connect(clear, &QAbstractButton::clicked, this, [onClear = std::move(onClear)] {
        if (onClear)
            onClear();
    });
    row->addWidget(clear, 0, Qt::AlignVCenter);
}

void SelectedCustomerTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui::colors::brandViolet, 1.5));
    painter.setBrush(ui::colors::lightViolet);
    // The rectangle is inset by half of the 1.5 px pen width so the whole stroke lands inside the
    // widget instead of being clipped at its edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
}

} // namespace korvi::common
