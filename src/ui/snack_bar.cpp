#include "ui/snack_bar.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace korvi::ui {

namespace {

const QString kObjectName = QStringLiteral("snack-bar");
constexpr int kMaxWidth = 560;
constexpr int kMargin = 24;
constexpr int kFollowMs = 150;
constexpr int kButtonGap = 12;

// Whether `button` lies in the scrolling content of a list or a page: such buttons
// pass under the message as the user scrolls, so they do not move it.
bool scrollsWithContent(const QWidget *button, const QWidget *window)
{
    for (const QWidget *up = button->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(up))
            return true;
    }
    return false;
}

} // namespace

SnackBar::SnackBar(QWidget *window)
    : QWidget(window)
    , m_label(new QLabel)
    , m_timer(new QTimer(this))
{
    setObjectName(kObjectName);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 18, 12);
    row->addWidget(m_label);
    m_label->setWordWrap(true);
    AppText::po(500, 14, colors::white).applyTo(m_label);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QObject::deleteLater);
    // The page under the message may change while it shows (a message shown just
    // before a navigation): its place is chosen again as the page settles.
    auto *follow = new QTimer(this);
    follow->setInterval(kFollowMs);
    connect(follow, &QTimer::timeout, this, &SnackBar::place);
    follow->start();
    window->installEventFilter(this);
}

SnackBar *SnackBar::current(QWidget *anchor)
{
    if (!anchor)
        return nullptr;
    return anchor->window()->findChild<SnackBar *>(kObjectName, Qt::FindDirectChildrenOnly);
}

SnackBar *SnackBar::showMessage(QWidget *anchor, const QString &message, int durationMs)
{
    SnackBar *bar = current(anchor);
    if (!bar)
        bar = new SnackBar(anchor->window());
    bar->setMessage(message, durationMs);
    return bar;
}

QString SnackBar::message() const
{
    return m_label->text();
}

void SnackBar::setMessage(const QString &message, int durationMs)
{
    m_label->setText(message);
    place();
    show();
    raise();
    m_timer->start(durationMs);
}

void SnackBar::place()
{
    const QWidget *window = parentWidget();
    const int width = qMin(kMaxWidth, window->width() - 2 * kMargin);
    const int height = layout()->heightForWidth(width) > 0 ? layout()->heightForWidth(width) : sizeHint().height();
    const QRect bottom((window->width() - width) / 2, window->height() - kMargin - height, width, height);
    // Above the page's fixed buttons at the bottom (its main action), never up over its
    // title: the user looks for the message at the bottom.
    QRect area = bottom;
    for (int top = coveredButtonTop(area); top >= 0; top = coveredButtonTop(area)) {
        area.moveBottom(top - kButtonGap - 1);
        if (area.top() < window->height() / 2) {
            area = bottom;
            break;
        }
    }
    setGeometry(area);
}

int SnackBar::coveredButtonTop(const QRect &area) const
{
    QWidget *window = parentWidget();
    int highest = -1;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || isAncestorOf(button) || scrollsWithContent(button, window))
            continue;
        // Only the part that shows: a button scrolled out of its view covers nothing.
        const QRegion shown = button->visibleRegion().translated(button->mapTo(window, QPoint(0, 0)));
        if (shown.intersects(area)) {
            const int top = shown.boundingRect().top();
            highest = highest < 0 ? top : qMin(highest, top);
        }
    }
    return highest;
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void SnackBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::ink);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

} // namespace korvi::ui
