/*
 * Builds the small widgets and helpers that the stock screens share. These are a styled one-line
 * field, a rounded box that turns a whole content widget into a single clickable button, a chip
 * row that scrolls sideways, the emoji for a product shown without a photo, an opacity helper, and
 * a way back out of a stock screen. The widget-making functions return new widgets without a
 * parent, so the caller's layout takes ownership of them.
 */
#include "features/stock/stock_widgets.h"

#include "runtime/router/router.h"
#include "core/catalog/emoji.h"
#include "ui/app_colors.h"
#include "ui/app_theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

namespace korvi::stock::internal {

QLineEdit *formField(const QString &name)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setMinimumHeight(46);
    // The stylesheet names its colours with $ placeholders and passes through ui::colors::css
    // before it is applied. On focus the border turns violet and a little thicker.
    field->setStyleSheet(ui::colors::css(QStringLiteral("QLineEdit { background: $white; border: 1px solid $line;"
                                                        " border-radius: 12px; padding: 0 12px; }"
                                                        "QLineEdit:focus { border: 1.5px solid $brandViolet; }")));
    ui::AppText::po(600, 15).applyTo(field);
    return field;
}

PickerBox::PickerBox(QWidget *content, QWidget *parent)
    : QAbstractButton(parent)
    , m_content(content)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->addWidget(content);
    // The box takes the clicks of everything drawn inside it.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize PickerBox::sizeHint() const
{
    // The box takes the layout's hint but is at least 52 px tall, so a short content still gives a
    // box of full height. A taller content makes the box grow.
    return layout()->sizeHint().expandedTo(QSize(0, 52));
}

QSize PickerBox::minimumSizeHint() const
{
    return layout()->minimumSize().expandedTo(QSize(0, 52));
}

void PickerBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // QAbstractButton paints nothing by itself, so the box draws itself here. A violet outline
    // marks focus, and a pale violet fill marks a press.
    painter.setPen(QPen(hasFocus() ? ui::colors::brandViolet : ui::colors::line, 1));
    painter.setBrush(isDown() ? ui::colors::paleViolet : ui::colors::white);
    // The rectangle is inset by half a pixel so the 1 px pen falls inside the widget and is not
    // clipped at its edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

QString productEmoji(const data::Product &product, const QList<data::Category> &categories)
{
    // A match on the name wins over the category. Otherwise the first category with the same id
    // gives its icon, or empty text when that icon is unset.
    if (const std::optional<QString> emoji = core::emojiForProduct(product.name))
        return *emoji;
    for (const data::Category &category : categories) {
        if (product.categoryId == category.id)
            return category.icon.value_or(QString());
    }
    return {};
}

QWidget *chipRow(const QList<QWidget *> &chips)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (QWidget *chip : chips)
        layout->addWidget(chip);
    layout->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(row);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The height is fixed to the row's natural height plus 4 px and the vertical bar is off, so
    // the row only ever scrolls sideways.
    scroll->setFixedHeight(row->sizeHint().height() + 4);
    return scroll;
}

void dim(QWidget *widget, qreal opacity)
{
    // An opacity of 1 or more removes any effect instead of adding a fully opaque one.
    // setGraphicsEffect deletes the widget's earlier effect, so repeated calls never stack
    // effects.
    if (opacity >= 1) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    widget->setGraphicsEffect(effect);
}

void leave(app::Router &router)
{
    // A depth above 1 means a page lies below this one. With a single page, popping would leave
    // nothing, so the router goes to /stock instead.
    if (router.depth() > 1)
        router.pop();
    else
        router.go(QStringLiteral("/stock"));
}

} // namespace korvi::stock::internal
