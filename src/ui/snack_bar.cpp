#include "ui/snack_bar.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"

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
    setGeometry((window->width() - width) / 2, window->height() - kMargin - height, width, height);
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
