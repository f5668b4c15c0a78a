#include "ui/scanner_input.h"

#include "l10n/app_localizations.h"
#include "ui/snack_bar.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWindow>
#include <algorithm>

namespace korvi::ui {

namespace {

constexpr const char kTakesScanAsText[] = "korviTakesScanAsText";

struct ScanReceiver
{
    QPointer<QWidget> scope;
    std::function<void(const QString &)> receive;
    ScannerInput::Reach reach;
};

std::vector<ScanReceiver> &scanReceivers()
{
    static std::vector<ScanReceiver> receivers;
    return receivers;
}

ScannerInput::KeyClock &scanClock()
{
    static ScannerInput::KeyClock clock;
    return clock;
}

const ScanReceiver *scanReceiverOf(const QWidget *widget)
{
    std::vector<ScanReceiver> &receivers = scanReceivers();
    std::erase_if(receivers, [](const ScanReceiver &receiver) { return receiver.scope.isNull(); });
    for (const ScanReceiver &receiver : receivers) {
        if (receiver.scope == widget)
            return &receiver;
    }
    return nullptr;
}

// The window system's time of the key, which tells the pace it was typed at even when
// the program is busy and reads a burst of keys at once; the time it is read at for a
// key that comes without one.
qint64 keyTime(const QKeyEvent &key)
{
    if (key.timestamp() != 0)
        return qint64(key.timestamp());
    static QElapsedTimer running;
    if (!running.isValid())
        running.start();
    return running.elapsed();
}

bool isEnterKey(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A key that writes a character of a code: Shift for capitals and the keypad's digits
// only, never a shortcut held with Ctrl, Alt or Meta.
bool writesCode(const QKeyEvent *key)
{
    if ((key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier)
        return false;
    const QString text = key->text();
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

bool isModifierAlone(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// The line a key typed into `widget` lands in: its own, a spin box's or an editable list box's.
QLineEdit *lineOf(QWidget *widget)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return line;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        return spin->findChild<QLineEdit *>();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->lineEdit();
    return nullptr;
}

} // namespace

void ScannerInput::install()
{
    static ScannerInput *installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new ScannerInput(qApp);
    qApp->installEventFilter(installed);
}

void ScannerInput::setClock(KeyClock clock)
{
    scanClock() = std::move(clock);
}

void ScannerInput::takeAsText(QWidget *field)
{
    field->setProperty(kTakesScanAsText, true);
}

void ScannerInput::receiveIn(QWidget *scope, std::function<void(const QString &)> receive, Reach reach)
{
    std::vector<ScanReceiver> &receivers = scanReceivers();
    std::erase_if(receivers,
                  [scope](const ScanReceiver &receiver) { return receiver.scope.isNull() || receiver.scope == scope; });
    receivers.push_back({scope, std::move(receive), reach});
}

bool ScannerInput::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // A key from the window system reaches its window once, before the widget with the
    // keyboard and those it is passed on to; those come after, each maybe more than once.
    if (watched->isWindowType())
        return windowKey(static_cast<QWindow *>(watched), key);
    if (watched->isWidgetType() && writesCode(key))
        hold(static_cast<QWidget *>(watched));
    return false;
}

bool ScannerInput::windowKey(QWindow *window, const QKeyEvent *key)
{
    const qint64 at = scanClock() ? scanClock()(*key) : keyTime(*key);
    if (key->isAutoRepeat()) {
        m_run.reset();
        return false;
    }
    if (isEnterKey(key)) {
        const std::optional<QString> code = m_run.enter(at);
        if (!code)
            return false;
        auto *focus = qobject_cast<QWidget *>(window->focusObject());
        const bool taken = deliver(focus, *code);
        m_held.clear();
        return taken;
    }
    if (writesCode(key)) {
        if (m_run.typed(key->text(), at))
            m_held.clear();
        return false;
    }
    if (!isModifierAlone(key))
        m_run.reset();
    return false;
}

void ScannerInput::hold(QWidget *widget)
{
    std::erase_if(m_held, [](const Held &held) { return held.widget.isNull(); });
    if (std::any_of(m_held.cbegin(), m_held.cend(), [widget](const Held &held) { return held.widget == widget; }))
        return;
    Held held;
    held.widget = widget;
    if (QLineEdit *line = lineOf(widget)) {
        held.text = line->text();
        held.cursor = line->cursorPosition();
        held.selectionStart = line->selectionStart();
        held.selectionLength = line->selectionLength();
    } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
        // Typed letters move a list's current row to the first that starts with them.
        held.row = view->currentIndex();
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        held.choice = combo->currentIndex();
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(widget)) {
        held.text = text->toPlainText();
    } else {
        return;
    }
    m_held.push_back(std::move(held));
}

void ScannerInput::giveBack()
{
    for (auto held = m_held.rbegin(); held != m_held.rend(); ++held) {
        QWidget *widget = held->widget;
        if (!widget)
            continue;
        if (QLineEdit *line = lineOf(widget)) {
            if (line->text() != held->text) {
                line->setText(held->text);
                if (held->selectionStart >= 0)
                    line->setSelection(held->selectionStart, held->selectionLength);
                else
                    line->setCursorPosition(held->cursor);
                // The scan's keys reached the field's own as edits; what follows its
                // edits (an amount read, a check shown) sees them taken back too.
                emit line->textEdited(line->text());
            }
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            if (held->row.isValid() && view->currentIndex() != QModelIndex(held->row))
                view->setCurrentIndex(held->row);
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            combo->setCurrentIndex(held->choice);
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(widget)) {
            if (text->toPlainText() != held->text)
                text->setPlainText(held->text);
        }
    }
}

bool ScannerInput::deliver(QWidget *focus, const QString &code)
{
    // The nearest that says what a scan is for wins: a field made for a code, or a page
    // (a receiver of its own sheets and dialogs, when it says so) that takes it.
    bool crossedWindow = false;
    for (QWidget *widget = focus; widget; widget = widget->parentWidget()) {
        if (widget->property(kTakesScanAsText).toBool())
            return false;
        if (const ScanReceiver *receiver = scanReceiverOf(widget);
            receiver && (!crossedWindow || receiver->reach == Reach::pageAndItsSurfaces)) {
            // Called after the taking back: the page sees its fields as they were.
            const auto receive = receiver->receive;
            giveBack();
            receive(code);
            return true;
        }
        if (widget->isWindow())
            crossedWindow = true;
    }
    giveBack();
    if (focus)
        SnackBar::showMessage(focus, l10n::AppLocalizations::of().scanNotUsedHere());
    return true;
}

} // namespace korvi::ui
