#include "ui/modal_surface.h"

#include "ui/app_colors.h"
#include "ui/focus_return.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>

namespace korvi::ui {

namespace {

constexpr int kSheetMaxWidth = 640;
constexpr int kCardWidth = 420;
constexpr int kSurfaceRadius = 22;
constexpr int kWindowMargin = 24;

// Dims the window under the surface.
class Scrim : public QWidget
{
public:
    explicit Scrim(QWidget *window)
        : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(33, 21, 67, 110));
    }
};

} // namespace

ModalSurface::ModalSurface(Placement placement, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_placement(placement)
    , m_cardWidth(kCardWidth)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
    // The keyboard goes back where it was when the surface closes.
    FocusReturn::install();
}

ModalSurface::~ModalSurface()
{
    delete m_scrim;
}

QRect ModalSurface::placeFor(const QRect &windowRect, int contentHeight) const
{
    const int maxHeight = qMax(0, windowRect.height() - kWindowMargin);
    const int height = qMin(contentHeight, maxHeight);
    if (m_placement == Placement::bottomSheet) {
        const int width = qMin(kSheetMaxWidth, windowRect.width());
        return {windowRect.x() + (windowRect.width() - width) / 2, windowRect.bottom() + 1 - height, width, height};
    }
    const int width = qMin(m_cardWidth, windowRect.width() - 2 * kWindowMargin);
    return {windowRect.x() + (windowRect.width() - width) / 2, windowRect.y() + (windowRect.height() - height) / 2,
            width, height};
}

void ModalSurface::place()
{
    // The program's window, under the sheets the surface may be opened from.
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    while (owner && owner->parentWidget())
        owner = owner->parentWidget()->window();
    if (!owner)
        return;
    const QRect windowRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    const int width = placeFor(windowRect, 0).width();
    const int contentHeight = layout() && layout()->hasHeightForWidth() ? layout()->heightForWidth(width)
                                                                         : sizeHint().height();
    setGeometry(placeFor(windowRect, contentHeight));
}

bool ModalSurface::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // The content changed what it needs (a part shown or hidden): take the new height,
    // once the layout has finished resizing the surface from its top-left corner.
    if (event->type() == QEvent::LayoutRequest && isVisible())
        QMetaObject::invokeMethod(this, &ModalSurface::place, Qt::QueuedConnection);
    return handled;
}

void ModalSurface::showEvent(QShowEvent *event)
{
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr) {
        if (!m_scrim) {
            m_scrim = new Scrim(owner);
            m_scrim->show();
        }
    }
    place();
    QDialog::showEvent(event);
}

void ModalSurface::hideEvent(QHideEvent *event)
{
    delete m_scrim;
    QDialog::hideEvent(event);
}

bool ModalSurface::shapedByMask()
{
    // These platforms always compose windows, so the transparent corners show what
    // lies under them. On X11 a desktop may run without a compositor, which paints the
    // transparent corners black: there the window itself is cut to its shape.
    static const QStringList composited{QStringLiteral("windows"), QStringLiteral("cocoa"),
                                        QStringLiteral("wayland"), QStringLiteral("wayland-egl")};
    return !composited.contains(QGuiApplication::platformName());
}

void ModalSurface::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (shapedByMask())
        setMask(QRegion(shape().toFillPolygon().toPolygon()));
}

QPainterPath ModalSurface::shape() const
{
    const QRectF area = rect();
    QPainterPath shape;
    if (m_placement == Placement::bottomSheet) {
        // Rounded on top only: the sheet stands on the window's bottom edge.
        shape.addRoundedRect(area.adjusted(0, 0, 0, kSurfaceRadius), kSurfaceRadius, kSurfaceRadius);
        shape = shape.intersected([&area] {
            QPainterPath clip;
            clip.addRect(area);
            return clip;
        }());
    } else {
        shape.addRoundedRect(area, kSurfaceRadius, kSurfaceRadius);
    }
    return shape;
}

void ModalSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape(), colors::white);
}

} // namespace korvi::ui
