#include "ui/row_keys.h"

#include "ui/app_colors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QWidgetAction>
#include <algorithm>

namespace korvi::ui {

namespace {

constexpr qreal kPen = 2;
constexpr qreal kRadius = 8;

// The outline of the current row: a violet line along the row's edge with a white one
// inside it, so that it stands out on a white row as on a tinted (chosen) one.
class RowMark final : public QWidget
{
public:
    explicit RowMark(QWidget *viewport)
        : QWidget(viewport)
    {
        setObjectName(QStringLiteral("row-focus-mark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        const QRectF edge = QRectF(rect()).adjusted(kPen / 2, kPen / 2, -kPen / 2, -kPen / 2);
        painter.setPen(QPen(colors::white, kPen));
        painter.drawRoundedRect(edge.adjusted(kPen, kPen, -kPen, -kPen), kRadius - kPen, kRadius - kPen);
        painter.setPen(QPen(colors::brandViolet, kPen));
        painter.drawRoundedRect(edge, kRadius, kRadius);
    }
};

bool isEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isMenuKey(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier)
        || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

// Marks the first entry of a menu opened from the keyboard, so that Enter picks it and
// Down goes on from it; an entry drawn by a widget of its own takes the keyboard.
void readyFirstEntry(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
            continue;
        menu->setActiveAction(action);
        auto *drawn = qobject_cast<QWidgetAction *>(action);
        if (QWidget *widget = drawn ? drawn->defaultWidget() : nullptr; widget && widget->focusPolicy() != Qt::NoFocus)
            widget->setFocus(Qt::TabFocusReason);
        return;
    }
}

} // namespace

RowKeys::RowKeys(QAbstractItemView *view, Open open, Menu menu)
    : QObject(view)
    , m_view(view)
    , m_open(std::move(open))
    , m_menu(std::move(menu))
    , m_mark(new RowMark(view->viewport()))
{
    view->setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the view: walking its cells would keep the keyboard in it.
    view->setTabKeyNavigation(false);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    if (QItemSelectionModel *selection = view->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, &RowKeys::placeSoon);
    if (QAbstractItemModel *model = view->model()) {
        // A model that refills itself (a live list) keeps the keyboard's place: the
        // current row stays at its position, or the last row when the list got shorter.
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                [this] { m_rowBeforeReset = m_view->currentIndex().row(); });
        connect(model, &QAbstractItemModel::modelReset, this, [this, model] {
            const int rows = model->rowCount(m_view->rootIndex());
            if (m_rowBeforeReset >= 0 && rows > 0 && m_view->selectionModel()) {
                m_view->selectionModel()->setCurrentIndex(
                    model->index(std::min(m_rowBeforeReset, rows - 1), 0, m_view->rootIndex()),
                    QItemSelectionModel::NoUpdate);
            }
            m_rowBeforeReset = -1;
            placeSoon();
        });
        connect(model, &QAbstractItemModel::layoutChanged, this, &RowKeys::placeSoon);
        connect(model, &QAbstractItemModel::rowsInserted, this, &RowKeys::placeSoon);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &RowKeys::placeSoon);
    }
    for (QScrollBar *bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &RowKeys::placeSoon);
}

bool RowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_byKeyboard = false;
            placeSoon();
        } else if (event->type() == QEvent::Resize) {
            placeSoon();
        }
        return false;
    }
    if (watched != m_view)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        m_byKeyboard = true;
        placeSoon();
        return takeKey(static_cast<QKeyEvent *>(event));
    case QEvent::ContextMenu:
        // The platform's own menu request for the Menu key (at the pointer, wherever it
        // is) gives way to the key itself, which opens the current row's menu.
        return m_menu && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::MouseFocusReason)
            m_byKeyboard = false;
        else if (reason != Qt::PopupFocusReason)
            m_byKeyboard = true;
        m_holdsKeyboard = true;
        placeSoon();
        return false;
    }
    case QEvent::FocusOut:
        // A row's menu takes the keyboard for a while (itself, or one of its entries):
        // the row stays marked under it.
        m_holdsKeyboard = static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason
            || QApplication::activePopupWidget() != nullptr;
        placeSoon();
        return false;
    case QEvent::Hide:
        // A page put over the view's takes the keyboard away with it; the window itself
        // hidden (minimised) is no page over the view.
        if (!event->spontaneous() && m_holdsKeyboard) {
            m_coverByKeyboard = m_byKeyboard;
            watchCover();
        }
        placeSoon();
        return false;
    case QEvent::Show:
        if (!event->spontaneous())
            uncovered();
        placeSoon();
        return false;
    default:
        return false;
    }
}

bool RowKeys::takeKey(const QKeyEvent *key)
{
    const bool enter = isEnter(key);
    const bool menuKey = m_menu && isMenuKey(key);
    if (!enter && !menuKey)
        return false;
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return false;
    // A held key acts once.
    if (key->isAutoRepeat())
        return true;
    if (enter) {
        if (m_open)
            m_open(current);
        return true;
    }
    const QRect row = m_view->visualRect(current);
    if (QMenu *opened = m_menu(current, m_view->viewport()->mapToGlobal(QPoint(24, row.bottom() - 4))))
        readyFirstEntry(opened);
    return true;
}

void RowKeys::watchCover()
{
    stopWatchingCover();
    m_coverWatch = new QObject(this);
    // Each stack of pages around the view: the one that now shows another page than
    // the view's names the cover, once it has switched.
    for (QWidget *page = m_view; page && !page->isWindow(); page = page->parentWidget()) {
        QWidget *holder = page->parentWidget();
        auto *stack = holder ? qobject_cast<QStackedLayout *>(holder->layout()) : nullptr;
        if (!stack || stack->indexOf(page) < 0)
            continue;
        connect(stack, &QStackedLayout::currentChanged, m_coverWatch, [this, stack, page] {
            QWidget *const shown = stack->currentWidget();
            if (!shown || shown == page || m_cover)
                return;
            m_cover = shown;
            m_coverStack = stack;
        });
    }
}

void RowKeys::stopWatchingCover()
{
    delete m_coverWatch;
    m_coverWatch = nullptr;
    m_cover = nullptr;
    m_coverStack = nullptr;
}

void RowKeys::uncovered()
{
    // The page over the view's was taken off its stack (and goes): the view's page is
    // shown again because of it. A cover still held by its stack (a page switched
    // back by other means), or long gone, leaves the keyboard alone.
    const bool takenOff = m_cover && m_coverStack && m_coverStack->indexOf(m_cover) < 0;
    stopWatchingCover();
    if (takenOff && m_view->isVisible() && m_view->isEnabled() && !QApplication::activeModalWidget()
        && !QApplication::activePopupWidget()) {
        m_view->setFocus(Qt::OtherFocusReason);
        // Opened with a click, the row waits for a key before it is marked again.
        m_byKeyboard = m_coverByKeyboard;
        placeSoon();
    }
}

void RowKeys::placeSoon()
{
    // Once the view has settled what changed (its rows laid out, scrolled to the current).
    if (m_placing)
        return;
    m_placing = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_placing = false;
            place();
        },
        Qt::QueuedConnection);
}

void RowKeys::place()
{
    if (!m_mark)
        return;
    const QModelIndex current = m_view->currentIndex();
    QWidget *viewport = m_view->viewport();
    const QRect cell = current.isValid() ? m_view->visualRect(current) : QRect();
    const QRect row = QRect(0, cell.top(), viewport->width(), cell.height()).intersected(viewport->rect());
    if (!m_byKeyboard || !m_view->isVisible() || !m_holdsKeyboard || row.height() < 2) {
        m_mark->hide();
        return;
    }
    m_mark->setGeometry(row);
    m_mark->show();
    m_mark->raise();
    m_mark->update();
}

} // namespace korvi::ui
