/*
 * Keeps a QR matrix in step with the widget's text and level, and paints it into a fixed white
 * square. Only a new text or level re-encodes; colour, quiet zone and side only repaint.
 */
#include "ui/qr_view.h"

#include "core/qr/qr_painting.h"

#include <QDebug>
#include <QPainter>

#include <exception>

namespace korvi::ui {

QrView::QrView(const QString &text, int side, core::qr::QrLevel level, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_side(side)
    , m_level(level)
{
    setFixedSize(m_side, m_side);
    encode();
}

void QrView::encode()
{
    // Cleared first, so an empty text or one the encoder rejects by throwing leaves no earlier
    // symbol behind, and the square stays white.
    m_matrix.reset();
    if (!m_text.isEmpty()) {
        try {
            m_matrix = core::qr::QrMatrix::encode(m_text, m_level);
        } catch (const std::exception &error) {
            qWarning() << "QR symbol not drawn:" << error.what();
        }
    }
    update();
}

void QrView::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    encode();
}

void QrView::setLevel(core::qr::QrLevel level)
{
    if (level == m_level)
        return;
    m_level = level;
    encode();
}

void QrView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void QrView::setQuietModules(int modules)
{
    m_quietModules = qMax(modules, 0);
    update();
}

void QrView::setSide(int side)
{
    m_side = side;
    setFixedSize(m_side, m_side);
    update();
}

QSize QrView::sizeHint() const
{
    return QSize(m_side, m_side);
}

void QrView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect square(0, 0, m_side, m_side);
    painter.fillRect(square, Qt::white);
    if (!m_matrix)
        return;
    const int n = m_matrix->size();
    // The quiet zone is the side shared among n modules plus the zone on both edges. For example,
    // side 184, n 21 and 2 quiet modules give 184·2/25 = 14.72 pixels on each edge.
    const qreal quiet = qreal(m_side) * m_quietModules / (n + 2 * m_quietModules);
    core::qr::paintQr(painter, *m_matrix, QRectF(square).adjusted(quiet, quiet, -quiet, -quiet), m_color, true);
}

} // namespace korvi::ui
