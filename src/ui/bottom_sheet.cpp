#include "ui/bottom_sheet.h"

#include "ui/slim_scroll_bar.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace korvi::ui {

namespace {

// Holds a sheet's content: as tall as the content wants up to the room the sheet
// has; with less room the content gets the room it has when it can live with it (its
// own scrolling parts shrink, and a main button kept out of them stays in view), and
// scrolls as a whole only below its minimum.
class SheetScrollArea : public QScrollArea
{
public:
    explicit SheetScrollArea(QWidget *content)
    {
        setObjectName(QStringLiteral("bottom-sheet-scroll"));
        setFrameShape(QFrame::NoFrame);
        // Not a stop of its own for the keys: the content's fields take the focus.
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        useSlimScrollBar(this);
        setWidgetResizable(false);
        setWidget(content);
        content->installEventFilter(this);
    }

    QSize sizeHint() const override { return {widget()->sizeHint().width(), heightForWidth(width())}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        QWidget *content = widget();
        return content->hasHeightForWidth() ? content->heightForWidth(w) : content->sizeHint().height();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            fitContent();
            updateGeometry();
        }
        return QScrollArea::eventFilter(watched, event);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        fitContent();
    }

private:
    void fitContent()
    {
        QWidget *content = widget();
        const int room = viewport()->height();
        const int needed = content->minimumSizeHint().height();
        const int bar = needed > room ? verticalScrollBar()->sizeHint().width() : 0;
        content->resize(viewport()->width() - bar, qMax(room, needed));
    }
};

} // namespace

BottomSheet::BottomSheet(QWidget *content, QWidget *parent)
    : ModalSurface(Placement::bottomSheet, parent)
    , m_content(content)
{
    // The field the content gave the focus to while it was being built stands first:
    // moving the content into the sheet would forget it, and what is typed at once
    // would go nowhere.
    QPointer<QWidget> wanted = content->focusWidget();
    // The sheet is never taller than its window: a content that needs more scrolls
    // (one that keeps its main button out of its own scrolling part stays whole and
    // shrinks that part instead), rather than pushing its bottom off the screen.
    auto *scroll = new SheetScrollArea(content);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(scroll);
    if (wanted && wanted != content && !wanted->hasFocus())
        wanted->setFocus(Qt::OtherFocusReason);
    // The widget that takes the focus inside the content (a field being typed in)
    // is scrolled into view.
    connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        if (now && scroll->widget() && scroll->widget()->isAncestorOf(now))
            scroll->ensureWidgetVisible(now);
    });
}

void BottomSheet::finish(const QVariant &value)
{
    m_value = value;
    accept();
}

void BottomSheet::openAndDeleteOnClose()
{
    setAttribute(Qt::WA_DeleteOnClose);
    open();
}

} // namespace korvi::ui
