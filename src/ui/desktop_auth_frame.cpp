/*
 * Lays out the sign-in frame: a scroll area fills the widget, and inside it a translucent canvas
 * holds the rounded white card, whose row puts the brand pane before the child. Each resize runs
 * layoutCard. It sizes the canvas to at least the window and the card plus its margins, centres
 * the card on it, and shows the pane only when brandPaneShownFor allows. When the canvas outgrows
 * the window, the scroll area scrolls. paintEvent draws the gradient and circles behind the
 * transparent scroll area.
 */
#include "ui/desktop_auth_frame.h"

#include "ui/app_colors.h"
#include "ui/app_gradients.h"
#include "ui/brand_pane.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

namespace korvi::ui {

namespace {

// The white card with rounded corners; the brand pane paints its own left corners.
class AuthCard : public QWidget
{
public:
    // The shadow falls 16 below the card with a 48 blur, so the card stands out from the gradient.
    AuthCard()
    {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(48);
        shadow->setOffset(0, 16);
        shadow->setColor(QColor(33, 21, 67, 70));
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::white);
        // The card uses the pane's radius for all four corners, so its right corners match the
        // rounding of the pane's left ones.
        painter.drawRoundedRect(QRectF(rect()), BrandPane::cornerRadius, BrandPane::cornerRadius);
    }
};

} // namespace

DesktopAuthFrame::DesktopAuthFrame(QWidget *child, int cardWidth, int cardHeight, QWidget *parent)
    : QWidget(parent)
    , m_cardWidth(cardWidth)
    , m_cardHeight(cardHeight)
    , m_scroll(new QScrollArea(this))
    , m_canvas(new QWidget)
    , m_card(new AuthCard)
    , m_pane(new BrandPane)
    , m_child(child)
{
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes to the card's controls, not to the frame around them.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // Not resizable, because layoutCard sizes the canvas itself; scroll bars appear only when the
    // canvas exceeds the viewport.
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    // The viewport and canvas stay see-through, so this widget's gradient shows all around the
    // card.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget { background: transparent; }"));
    m_canvas->setAttribute(Qt::WA_TranslucentBackground);
    m_scroll->setWidget(m_canvas);
    // The card has no layout in the canvas and is placed by hand with setGeometry in layoutCard.
    m_card->setParent(m_canvas);

    auto *row = new QHBoxLayout(m_card);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_pane);
    // Stretch 1 gives the child all the width the pane leaves.
    row->addWidget(m_child, 1);
}

bool DesktopAuthFrame::brandPaneShownFor(int windowWidth) const
{
    // Example: with cardWidth 400 and the pane's 290, the pane shows from a window width of 810
    // (120 + 290 + 400).
    return windowWidth >= 120 + BrandPane::paneWidth + m_cardWidth;
}

bool DesktopAuthFrame::brandPaneShown() const
{
    return brandPaneShownFor(width());
}

QSize DesktopAuthFrame::cardSizeFor(const QSize &windowSize) const
{
    // Example: a 700 × 600 window with a 400 × 520 card gives 700 < 810, so width 400, and height
    // max(360, min(520, 552)) = 520.
    const int width = brandPaneShownFor(windowSize.width()) ? BrandPane::paneWidth + m_cardWidth : m_cardWidth;
    // Never below 360, even when the window is lower than 408: the page scrolls.
    const int height = qMax(minCardHeight, qMin(m_cardHeight, windowSize.height() - 2 * edgeMargin));
    return {width, height};
}

void DesktopAuthFrame::resizeEvent(QResizeEvent *)
{
    layoutCard();
}

void DesktopAuthFrame::layoutCard()
{
    // The scroll area is in no layout, so it follows the frame's size here.
    m_scroll->setGeometry(rect());
    const QSize card = cardSizeFor(size());
    m_pane->setVisible(brandPaneShown());
    const int canvasWidth = qMax(width(), card.width());
    // The canvas is never smaller than the window, so a small card stays centred. For a tall card
    // it grows to keep the 24 margins above and below, which makes the page scroll.
    const int canvasHeight = qMax(height(), card.height() + 2 * edgeMargin);
    m_canvas->resize(canvasWidth, canvasHeight);
    m_card->setGeometry((canvasWidth - card.width()) / 2, (canvasHeight - card.height()) / 2, card.width(),
                        card.height());
}

void DesktopAuthFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    painter.fillRect(area, brandGradient(area));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 22));
    // Two faint circles hang partly off the top-right and bottom-left corners and follow those
    // edges as the window resizes.
    painter.drawEllipse(QRectF(area.right() - 260, -180, 440, 440));
    painter.drawEllipse(QRectF(-160, area.bottom() - 260, 360, 360));
}

} // namespace korvi::ui
