/*
 * Paints a pill-shaped category button and adds a long-press gesture on top of QAbstractButton's
 * own press and click handling. A left press that the base class accepts starts a single-shot
 * timer. If the timer fires while the button is still held, the button is lowered, so the release
 * is not a click, and longPressed() is emitted. A right-button press emits longPressed() at once.
 * Both gestures need long presses to be enabled.
 */
#include "features/products/categories/category_chip.h"

#include "ui/app_colors.h"
#include "ui/app_fonts.h"
#include "ui/app_gradients.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtMath>

namespace korvi::products {

namespace {

// Every chip has this fixed height, and this much horizontal room on each side of its text.
constexpr int kHeight = 34;
constexpr int kPaddingX = 14;

QFont chipFont()
{
    // sizeHint and paintEvent use the same font, so the measured width matches the text that is
    // drawn.
    return ui::appFont(600, 13);
}

} // namespace

CategoryChip::CategoryChip(const QString &text, bool dashed, QWidget *parent)
    : QAbstractButton(parent)
    , m_dashed(dashed)
    , m_timer(new QTimer(this))
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_timer->setSingleShot(true);
    m_timer->setInterval(longPressMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // The press became a long press: its release is no click.
        setDown(false);
        emit longPressed();
    });
}

void CategoryChip::setSelected(bool selected)
{
    // Skips the repaint when the state does not change.
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QSize CategoryChip::sizeHint() const
{
    // The width is the text advance rounded up, plus padding on both sides. For example, a
    // 60.3-wide label gives 61 + 28 = 89, so the chip is 89 by 34.
    const int width = qCeil(QFontMetricsF(chipFont()).horizontalAdvance(text())) + 2 * kPaddingX;
    return {width, kHeight};
}

void CategoryChip::mousePressEvent(QMouseEvent *event)
{
    // The right button never reaches the base class. It therefore never presses or clicks the
    // chip, even when long presses are off.
    if (event->button() == Qt::RightButton) {
        if (m_longPress)
            emit longPressed();
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
    // The timer starts only if the base class actually put the button down, so a press that the
    // base class ignored cannot become a long press.
    if (m_longPress && isDown())
        m_timer->start();
}

void CategoryChip::mouseReleaseEvent(QMouseEvent *event)
{
    // Stopping the timer first keeps a short press from firing longPressed() after its release.
    // After a long press, the earlier setDown(false) means the base release emits no clicked().
    m_timer->stop();
    QAbstractButton::mouseReleaseEvent(event);
}

void CategoryChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-wide antialiased outline on pixel centres, so the widget's
    // edge does not cut it off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A radius of half the height turns both ends into semicircles, whatever the width.
    const qreal radius = box.height() / 2;
    QPainterPath pill;
    pill.addRoundedRect(box, radius, radius);
    if (m_selected) {
        painter.fillPath(pill, ui::brandGradient(box));
    } else {
        // The hover tint repaints on enter and leave because the constructor sets WA_Hover.
        painter.fillPath(pill, underMouse() ? ui::colors::paleViolet : ui::colors::white);
        QPen pen(m_dashed ? ui::colors::brandViolet : ui::colors::line, 1);
        if (m_dashed)
            pen.setDashPattern({4, 3}); // in line widths: the line is 1 wide
        painter.setPen(pen);
        painter.drawPath(pill);
    }
    painter.setFont(chipFont());
    // The text is white on the gradient, violet on the dashed chip and ink otherwise.
    painter.setPen(m_selected ? ui::colors::white : (m_dashed ? ui::colors::brandViolet : ui::colors::ink));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace korvi::products
