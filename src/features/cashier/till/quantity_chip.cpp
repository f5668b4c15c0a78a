/*
 * Draws a pressable chip with a bold main line over a smaller detail line, both centred, on a
 * rounded tile whose border shows focus and whose fill shows pressing. The two font helpers are
 * shared by sizeHint and paintEvent so the measured text matches the drawn text.
 */
#include "features/cashier/till/quantity_chip.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QFontMetrics>
#include <QPainter>

namespace korvi::cashier {

namespace {

QFont chipMainFont()
{
    return ui::AppText::po(700, 18).font;
}

QFont chipDetailFont()
{
    return ui::AppText::po(500, 12).font;
}

} // namespace

QuantityChip::QuantityChip(const QString &mainText, const QString &detailText, QWidget *parent)
    : QAbstractButton(parent)
    , m_main(mainText)
    , m_detail(detailText)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(mainText + u' ' + detailText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize QuantityChip::sizeHint() const
{
    const int width = qMax(QFontMetrics(chipMainFont()).horizontalAdvance(m_main),
                           QFontMetrics(chipDetailFont()).horizontalAdvance(m_detail));
    // The width fits the wider text plus 14 on each side, at least 88: a main text 120 wide gives
    // 148. The height of 66 covers the text bands from 10 to 56 with 10 below.
    return {qMax(88, width + 28), 66};
}

void QuantityChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hasFocus() ? ui::colors::brandViolet : ui::colors::line, 1));
    painter.setBrush(isDown() ? ui::colors::lightViolet : ui::colors::paleViolet);
    // Inset by half a pixel so the 1-pixel pen lies on whole pixels inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);

    const QRect top(0, 10, width(), 28);
    const QRect bottom(0, 38, width(), 18);
    painter.setFont(chipMainFont());
    painter.setPen(ui::colors::ink);
    painter.drawText(top, Qt::AlignHCenter | Qt::AlignVCenter, m_main);
    painter.setFont(chipDetailFont());
    painter.setPen(ui::colors::bodyGrey);
    painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignVCenter, m_detail);
}

} // namespace korvi::cashier
