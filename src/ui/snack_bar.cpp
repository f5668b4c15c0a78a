#include "ui/snack_bar.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace korvi::ui {

namespace {

const QString kObjectName = QStringLiteral("snack-bar");
constexpr int kMaxWidth = 560;
constexpr int kMinWidth = 240;
constexpr int kMargin = 24;
constexpr int kFollowMs = 150;
constexpr int kButtonGap = 12;

// Whether `widget` lies in a scroll area (its scrolling content, or the area's own
// parts): such a button is no fixed button the message may stand above.
bool scrollsWithContent(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(up))
            return true;
    }
    return false;
}

// Whether scrolling can move `widget` in `window`: a scroll area holds it whose content
// is larger than its view. In a scroll area that has nothing to scroll (a sheet's
// content, which fits), a button stays where it is.
bool scrollsAway(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        const auto *scroll = qobject_cast<const QAbstractScrollArea *>(up);
        if (scroll
            && (scroll->verticalScrollBar()->maximum() > scroll->verticalScrollBar()->minimum()
                || scroll->horizontalScrollBar()->maximum() > scroll->horizontalScrollBar()->minimum()))
            return true;
    }
    return false;
}

// Every place in `window` (its coordinates) where `widget` shows or can show as the
// user scrolls: its box, swept over the whole range of each scroll area that holds it
// and cut to what each view and parent shows. A page whose content scrolls (a column of
// settings) thus keeps the message where none of that content can come, whatever the
// scroll position, and the message does not move as the user scrolls. Empty when no
// scroll position brings any of it into view.
QRect reachOf(const QWidget *widget, const QWidget *window)
{
    QRect area = widget->rect();
    for (const QWidget *at = widget; at != window; at = at->parentWidget()) {
        const QWidget *up = at->parentWidget();
        if (!up)
            return {};
        area.translate(at->pos());
        const auto *scroll = qobject_cast<const QAbstractScrollArea *>(up->parentWidget());
        if (scroll && scroll->viewport() == up) {
            const QScrollBar *across = scroll->horizontalScrollBar();
            const QScrollBar *down = scroll->verticalScrollBar();
            area.adjust(-(across->maximum() - across->value()), -(down->maximum() - down->value()),
                        across->value() - across->minimum(), down->value() - down->minimum());
        }
        area &= up->rect();
        if (area.isEmpty())
            return {};
    }
    return area;
}

// Whether `widget` is a shade over the whole of `window` that lets the mouse through,
// such as the dimming under an open sheet or dialog: it shows nothing to read or press,
// and the page under it keeps its place.
bool shadesWindow(const QWidget *widget, const QWidget *window)
{
    return widget->parentWidget() == window && widget->testAttribute(Qt::WA_TransparentForMouseEvents)
        && widget->geometry().contains(window->rect());
}

// Whether `widget` shows something of its own that the user reads or presses: a text,
// a field, a button, or any widget that holds no other shown widget (a picture, a
// rule, a drawing). Widgets that only hold others do not count, only what they hold.
bool showsContent(const QWidget *widget)
{
    if (qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLabel *>(widget)
        || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QComboBox *>(widget))
        return true;
    for (const QObject *child : widget->children()) {
        const auto *inner = qobject_cast<const QWidget *>(child);
        if (inner && !inner->isWindow() && inner->isVisible())
            return false;
    }
    return true;
}

// The deepest widget that shows at `point` of `parent` (its coordinates), the topmost
// where they overlap, leaving `skip` and the window's shades out.
QWidget *shownAt(QWidget *parent, const QPoint &point, const QWidget *skip)
{
    const QObjectList &children = parent->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *child = qobject_cast<QWidget *>(*it);
        if (child && child != skip && !child->isWindow() && child->isVisible() && child->geometry().contains(point)
            && !shadesWindow(child, parent->window()))
            return shownAt(child, child->mapFromParent(point), skip);
    }
    return parent;
}

// The program's window of `widget`: its own window, or the one under the sheets and
// dialogs it stands in (a sheet opened from a sheet belongs to the same window).
QWidget *programWindow(QWidget *widget)
{
    QWidget *window = widget->window();
    while (window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

} // namespace

SnackBar::SnackBar(QWidget *window)
    : QWidget(window)
    , m_label(new QLabel)
    , m_timer(new QTimer(this))
    , m_window(window)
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

SnackBar::~SnackBar()
{
    // Giving the room back lays the page out anew, which resizes the window when the
    // page is the window itself: the message going away must not be placed again then.
    parentWidget()->removeEventFilter(this);
    if (m_window)
        m_window->removeEventFilter(this);
    giveRoomBack();
}

SnackBar *SnackBar::current(QWidget *anchor)
{
    if (!anchor)
        return nullptr;
    // In the window itself, or floating over a sheet or dialog open over it.
    return programWindow(anchor)->findChild<SnackBar *>(kObjectName);
}

SnackBar *SnackBar::showMessage(QWidget *anchor, const QString &message, int durationMs)
{
    SnackBar *bar = current(anchor);
    if (!bar)
        bar = new SnackBar(programWindow(anchor));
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
    // Shown first: a hidden message takes no room.
    show();
    place();
    raise();
    constexpr int kReadingMsPerCharacter = 65;
    m_timer->start(durationMs != untilRead
                       ? durationMs
                       : qMax(defaultDurationMs, int(qMin<qsizetype>(message.size(), 2000)) * kReadingMsPerCharacter));
}

void SnackBar::place()
{
    // Hidden (its window hidden, or the message on its way out), it keeps no room.
    if (!isVisible() || !m_window)
        return;
    // A sheet or dialog sizes itself to its content and stands where its kind does:
    // the message lies over what shows, it never takes room in one, and the page under
    // their shade keeps the room it gave, if any, until they close.
    if (const QList<QWidget *> over = windowsOver(); !over.isEmpty()) {
        if (placeAround(over))
            return;
        QWidget *top = QApplication::activeModalWidget();
        hostIn(over.contains(top) ? top : over.last());
        placeInHost(false);
        return;
    }
    hostIn(m_window);
    // A dialog shown as a window of its own takes no strip either.
    placeInHost(!qobject_cast<const QDialog *>(m_window.data()));
}

QList<QWidget *> SnackBar::windowsOver() const
{
    QList<QWidget *> over;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // A popup (a completer's list, a menu) closes at the next click: the message need
        // not keep clear of it.
        if (top == m_window || !top->parentWidget() || !top->isVisible() || top->windowType() == Qt::Popup
            || top->windowType() == Qt::ToolTip)
            continue;
        if (programWindow(top) == m_window)
            over.append(top);
    }
    return over;
}

QRect SnackBar::coveredBy(const QWidget *over) const
{
    const QRect frame = over->frameGeometry();
    return QRect(m_window->mapFromGlobal(frame.topLeft()), frame.size()) & m_window->rect();
}

bool SnackBar::placeAround(const QList<QWidget *> &over)
{
    QList<QRect> covered;
    for (const QWidget *window : over)
        covered.append(coveredBy(window));
    const auto hides = [&covered](const QRect &area) {
        return std::any_of(covered.begin(), covered.end(),
                           [&area](const QRect &shown) { return shown.intersects(area); });
    };
    const int width = qMin(kMaxWidth, m_window->width() - 2 * kMargin);
    // At the bottom (under a dialog card), beside them (a sheet narrower than the
    // window), or just above the topmost one (a sheet that leaves the window's top free).
    QList<QRect> places{atBottom(m_window, (m_window->width() - width) / 2, width)};
    if (const std::optional<QRect> beside = besideContent(m_window, covered))
        places.append(*beside);
    QWidget *top = QApplication::activeModalWidget();
    QRect above = places.first();
    above.moveBottom(coveredBy(over.contains(top) ? top : over.last()).top() - kButtonGap - 1);
    if (above.top() >= kMargin)
        places.append(above);
    for (const QRect &place : std::as_const(places)) {
        if (!hides(place)) {
            hostIn(m_window);
            setGeometry(place);
            // Over the shade, which an opening sheet lays over the window after it.
            raise();
            return true;
        }
    }
    return false;
}

void SnackBar::hostIn(QWidget *host)
{
    QWidget *from = parentWidget();
    if (from == host)
        return;
    if (from != m_window)
        from->removeEventFilter(this);
    m_moving = true;
    setParent(host);
    m_moving = false;
    // A sheet or dialog that closes hands the message back to the window.
    if (host != m_window)
        host->installEventFilter(this);
    show();
    raise();
}

void SnackBar::placeInHost(bool mayTakeRoom)
{
    const QWidget *window = parentWidget();
    const int width = qMin(kMaxWidth, window->width() - 2 * kMargin);
    const QRect bottom = atBottom(window, (window->width() - width) / 2, width);
    // Once the page has moved up to leave it room, the message keeps its strip while
    // that page shows: it would otherwise give the room back and take it again as it is
    // placed anew.
    if (mayTakeRoom && m_page && m_page->isVisible() && makeRoomFor(bottom)) {
        setGeometry(bottom);
        return;
    }
    if (mayTakeRoom)
        giveRoomBack();
    const QList<QRect> content = contentAreas();
    const auto hides = [&content](const QRect &area) {
        return std::any_of(content.begin(), content.end(),
                           [&area](const QRect &shown) { return shown.intersects(area); });
    };
    if (!hides(bottom)) {
        setGeometry(bottom);
        return;
    }
    // Above the page's fixed buttons at the bottom (its main action), never up over its
    // title: the user looks for the message at the bottom.
    QRect raised = bottom;
    for (int top = coveredButtonTop(raised); top >= 0; top = coveredButtonTop(raised)) {
        raised.moveBottom(top - kButtonGap - 1);
        if (raised.top() < window->height() / 2) {
            raised = bottom;
            break;
        }
    }
    if (raised != bottom && !hides(raised)) {
        setGeometry(raised);
        return;
    }
    // Where that would still hide a text or a control (a card just above the buttons),
    // at the bottom beside the page's content, in the widest room left free there.
    if (const std::optional<QRect> beside = besideContent(window, content); beside && !hides(*beside)) {
        setGeometry(*beside);
        return;
    }
    // Nowhere free (rows or a footer across the whole room): the page moves up and
    // leaves the message a strip of its own at the bottom.
    if (mayTakeRoom && makeRoomFor(bottom)) {
        setGeometry(bottom);
        return;
    }
    setGeometry(raised);
}

QWidget *SnackBar::pageUnder(const QRect &area) const
{
    QWidget *window = parentWidget();
    for (QWidget *up = shownAt(window, QPoint(area.center().x(), area.bottom()), this); up; up = up->parentWidget()) {
        const QRect box(up->mapTo(window, QPoint(0, 0)), up->size());
        // A layout inside scrolling content would only scroll further.
        if (up->layout() && (up == window || !scrollsWithContent(up, window)) && box.left() <= area.left()
            && box.right() >= area.right() && box.top() < area.top() && box.bottom() >= window->height() - 1)
            return up;
        if (up == window)
            break;
    }
    return nullptr;
}

bool SnackBar::makeRoomFor(const QRect &area)
{
    QWidget *page = m_page ? m_page.data() : pageUnder(area);
    if (!page)
        return false;
    if (!m_page) {
        m_page = page;
        m_pageMargins = page->contentsMargins();
    }
    const int pageBottom = page->mapTo(parentWidget(), QPoint(0, page->height())).y();
    QMargins margins = m_pageMargins;
    margins.setBottom(qMax(margins.bottom(), pageBottom - area.top() + kButtonGap));
    if (page->contentsMargins() != margins)
        page->setContentsMargins(margins);
    return true;
}

void SnackBar::giveRoomBack()
{
    // Let go before the page is laid out anew: a place chosen meanwhile (the page is the
    // window, whose resize places the message) would otherwise keep the strip taken.
    const QPointer<QWidget> page = std::exchange(m_page, nullptr);
    // A page on its way out has dropped its layout already: nothing to give back.
    if (page && page->layout())
        page->setContentsMargins(m_pageMargins);
}

QRect SnackBar::atBottom(const QWidget *host, int left, int width) const
{
    const int height = layout()->heightForWidth(width) > 0 ? layout()->heightForWidth(width) : sizeHint().height();
    return {left, host->height() - kMargin - height, width, height};
}

QList<QRect> SnackBar::contentAreas() const
{
    QWidget *window = parentWidget();
    QList<QRect> areas;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget == this || isAncestorOf(widget) || !widget->isVisible() || widget->window() != window
            || shadesWindow(widget, window) || !showsContent(widget))
            continue;
        if (scrollsWithContent(widget, window)) {
            if (const QRect reach = reachOf(widget, window); !reach.isEmpty())
                areas.append(reach);
            continue;
        }
        // Only the part that shows: what a fixed part of the page covers is not hidden.
        const QRegion shown = widget->visibleRegion();
        if (!shown.isEmpty())
            areas.append(shown.boundingRect().translated(widget->mapTo(window, QPoint(0, 0))));
    }
    return areas;
}

std::optional<QRect> SnackBar::besideContent(const QWidget *window, const QList<QRect> &content) const
{
    // The stretches of the window's width that nothing shown takes in its lower half.
    QList<std::pair<int, int>> taken;
    for (const QRect &area : content) {
        if (area.bottom() >= window->height() / 2)
            taken.append({area.left(), area.right()});
    }
    std::sort(taken.begin(), taken.end());
    int freeFrom = 0;
    int bestLeft = 0;
    int bestWidth = 0;
    const auto consider = [&](int left, int right) {
        if (right - left > bestWidth) {
            bestLeft = left;
            bestWidth = right - left;
        }
    };
    for (const auto &[left, right] : std::as_const(taken)) {
        consider(freeFrom, left);
        freeFrom = qMax(freeFrom, right + 1);
    }
    consider(freeFrom, window->width());
    const int width = qMin(kMaxWidth, bestWidth - 2 * kMargin);
    if (width < kMinWidth)
        return std::nullopt;
    const QRect area = atBottom(window, bestLeft + (bestWidth - width) / 2, width);
    if (area.top() < window->height() / 2)
        return std::nullopt;
    return area;
}

int SnackBar::coveredButtonTop(const QRect &area) const
{
    QWidget *window = parentWidget();
    int highest = -1;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || isAncestorOf(button) || scrollsAway(button, window))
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
    if ((watched == parentWidget() || watched == m_window) && event->type() == QEvent::Resize) {
        place();
    } else if (watched != m_window && watched == parentWidget() && event->type() == QEvent::Hide) {
        // The sheet or dialog it floated over closes: the message stays, in the window.
        hostIn(m_window);
        place();
    } else if (watched == m_window && event->type() == QEvent::ChildAdded && parentWidget() == m_window) {
        // A shade laid over the window once shown would dim the message: it goes back on top.
        QTimer::singleShot(0, this, [this] {
            if (parentWidget() == m_window)
                raise();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void SnackBar::hideEvent(QHideEvent *event)
{
    // Hidden as it moves, or with the sheet it floats over, the message has not gone.
    if (!m_moving && parentWidget() == m_window)
        giveRoomBack();
    QWidget::hideEvent(event);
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
