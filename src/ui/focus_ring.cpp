#include "ui/focus_ring.h"

#include "ui/app_colors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>

namespace korvi::ui {

namespace {

constexpr int kGrowth = 4;       // how far the ring reaches beyond the button, room allowing
constexpr qreal kPen = 2;        // the width of each of the ring's two lines
constexpr qreal kMaxRadius = 12; // the ring's corners, at most half its height

// The ring shown now (its parent owns it; null once that parent is gone).
QPointer<FocusRing> &currentRing()
{
    static QPointer<FocusRing> ring;
    return ring;
}

// Scrolls every scroll area around `widget`, innermost first, so that it shows.
void bringIntoView(QWidget *widget)
{
    for (QWidget *inner = widget, *outer = widget->parentWidget(); outer;
         inner = outer, outer = outer->parentWidget()) {
        // A scroll area is the viewport's parent, and the viewport the content's.
        auto *area = qobject_cast<QScrollArea *>(outer->parentWidget());
        if (area && area->widget() == inner)
            area->ensureWidgetVisible(widget, 8, 8);
        if (outer->isWindow())
            break;
    }
}

} // namespace

FocusRing::FocusRing(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("focus-ring"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void FocusRing::install()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) { follow(now); });
}

QWidget *FocusRing::markedWidget()
{
    FocusRing *ring = currentRing();
    return ring && ring->isVisible() ? ring->target() : nullptr;
}

void FocusRing::follow(QWidget *focused)
{
    // A press of the mouse gives the focus where the pointer is: no mark, no scrolling.
    const bool byMouse = QGuiApplication::mouseButtons() != Qt::NoButton;
    if (focused && !byMouse)
        bringIntoView(focused);
    QPointer<FocusRing> &ring = currentRing();
    auto *button = qobject_cast<QAbstractButton *>(focused);
    if (!button || byMouse || !button->parentWidget()) {
        if (ring)
            ring->unmark();
        return;
    }
    if (!ring || ring->parentWidget() != button->parentWidget()) {
        if (ring) {
            ring->unmark();
            ring->deleteLater();
        }
        ring = new FocusRing(button->parentWidget());
    }
    ring->mark(button);
}

void FocusRing::mark(QWidget *target)
{
    if (m_target != target) {
        if (m_target)
            m_target->removeEventFilter(this);
        m_target = target;
        m_target->installEventFilter(this);
        connect(m_target, &QObject::destroyed, this, &FocusRing::unmark, Qt::UniqueConnection);
    }
    place();
}

void FocusRing::unmark()
{
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = nullptr;
    hide();
}

void FocusRing::place()
{
    if (!m_target || !m_target->isVisible() || m_target->parentWidget() != parentWidget()) {
        hide();
        return;
    }
    // A little larger than the button where its parent has room, else along its edge.
    const QRect grown = m_target->geometry().adjusted(-kGrowth, -kGrowth, kGrowth, kGrowth);
    setGeometry(grown.intersected(parentWidget()->rect()));
    show();
    raise();
    update();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::ZOrderChange:
            place();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent *)
{
    if (!m_target)
        return;
    // A violet line along the button inside a white one: the mark stands out on the
    // white pages as on the violet ones (the success screen's gradient). Where the
    // parent leaves no room beyond the button, the lines run along its edge, and a
    // second white line inside the violet one keeps the mark in sight on a violet
    // button flush with its row.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QRectF button = QRectF(m_target->geometry()).translated(-pos());
    const QRectF room = QRectF(rect()).adjusted(kPen / 2, kPen / 2, -kPen / 2, -kPen / 2);
    const auto line = [&](const QColor &color, const QRectF &ring) {
        painter.setPen(QPen(color, kPen));
        const qreal radius = qMin(kMaxRadius, ring.height() / 2);
        painter.drawRoundedRect(ring, radius, radius);
    };
    const auto around = [&](qreal reach) { return button.adjusted(-reach, -reach, reach, reach).intersected(room); };
    line(colors::white, around(kGrowth - kPen / 2));
    const QRectF violet = around(kPen / 2);
    line(colors::brandViolet, violet);
    if (!QRectF(rect()).contains(button.adjusted(-kGrowth, -kGrowth, kGrowth, kGrowth)))
        line(colors::white, violet.adjusted(kPen, kPen, -kPen, -kPen));
}

} // namespace korvi::ui
