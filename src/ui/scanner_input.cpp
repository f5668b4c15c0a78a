#include "ui/scanner_input.h"

#include "l10n/app_localizations.h"
#include "ui/snack_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace korvi::ui {

namespace {

constexpr const char kTakesScanAsText[] = "korviTakesScanAsText";

ScannerInput *&installedInput()
{
    static ScannerInput *installed = nullptr;
    return installed;
}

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

ScannerInput::TestClock &testClock()
{
    static ScannerInput::TestClock clock;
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

// The time of `key`: on the test's clock when it sets one.
qint64 timeOf(const QKeyEvent &key)
{
    return testClock() ? testClock()() : keyTime(key);
}

bool isEnterKey(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A key that writes a character of a code (a digit, a letter, a space, a dash, ...):
// Shift for capitals and the keypad's digits only, never a shortcut held with Ctrl,
// Alt or Meta.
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

// Where a scan goes from the widget with the keyboard: the nearest that says what a
// scan is for wins, a field made for a code or a page (a receiver of its own sheets
// and dialogs, when it says so) that takes it; none of them: nowhere.
struct ScanDestination
{
    bool asText = false;
    std::function<void(const QString &)> receive;
};

ScanDestination destinationOf(const QWidget *focus)
{
    bool crossedWindow = false;
    for (const QWidget *widget = focus; widget; widget = widget->parentWidget()) {
        if (widget->property(kTakesScanAsText).toBool())
            return {.asText = true, .receive = {}};
        if (const ScanReceiver *receiver = scanReceiverOf(widget);
            receiver && (!crossedWindow || receiver->reach == ScannerInput::Reach::pageAndItsSurfaces))
            return {.receive = receiver->receive};
        if (widget->isWindow())
            crossedWindow = true;
    }
    return {};
}

} // namespace

ScannerInput::ScannerInput(QObject *parent)
    : QObject(parent)
    , m_holdTimer(new QTimer(this))
{
    m_holdTimer->setSingleShot(true);
    m_holdTimer->setTimerType(Qt::PreciseTimer);
    connect(m_holdTimer, &QTimer::timeout, this, &ScannerInput::holdRanOut);
}

ScannerInput::~ScannerInput() = default;

void ScannerInput::install()
{
    ScannerInput *&installed = installedInput();
    if (installed || !qApp)
        return;
    installed = new ScannerInput(qApp);
    qApp->installEventFilter(installed);
}

void ScannerInput::setClock(TestClock clock)
{
    testClock() = std::move(clock);
}

bool ScannerInput::isHoldingKeys()
{
    const ScannerInput *installed = installedInput();
    return installed && !installed->m_held.empty();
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
    // A shortcut acts before its key reaches any window: only the widget with the
    // keyboard is asked first whether it takes the key itself. The keys held back go on
    // before it acts, and its time is noted: a scan right after it may have lost its
    // first keys to a window that the shortcut's question now blocks.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        QWidget *window = widget->window();
        const auto *key = static_cast<QKeyEvent *>(event);
        if (widget == (window->focusWidget() ? window->focusWidget() : window) && !writesCode(key)
            && !isEnterKey(key) && !isModifierAlone(key)) {
            letGo();
            m_run.otherKey(timeOf(*key));
        }
        return false;
    }
    // A key from the window system reaches its window once, before the shortcuts, the
    // widget with the keyboard and those it is passed on to.
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !watched->isWindowType())
        return false;
    if (std::find(m_passing.cbegin(), m_passing.cend(), event) != m_passing.cend())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::KeyRelease)
        return released(key);
    return pressed(static_cast<QWindow *>(watched), key);
}

bool ScannerInput::pressed(QWindow *window, const QKeyEvent *key)
{
    const qint64 at = timeOf(*key);
    if (!m_held.empty() && m_heldIn != window) {
        letGo();
        m_run.reset();
    }
    if (writesCode(key)) {
        if (m_run.typed(key->text(), at, key->isAutoRepeat())) {
            // After a pause: the keys held before were a person's.
            letGo();
            m_swallowedDown.clear();
        }
        if (m_run.isHeldDown())
            return false;
        hold(window, key, at);
        return true;
    }
    if (isEnterKey(key)) {
        const std::optional<QString> code = m_run.enter(at);
        auto *focus = qobject_cast<QWidget *>(window->focusObject());
        const ScanDestination destination = destinationOf(focus);
        if (!code || destination.asText) {
            // A person's Enter, or a code typed into a field made for it as it was sent.
            letGo();
            return false;
        }
        m_holdTimer->stop();
        m_held.clear();
        m_swallowedDown += m_heldDown;
        m_heldDown.clear();
        m_swallowedDown.append(key->key());
        if (destination.receive)
            destination.receive(*code);
        else if (focus)
            SnackBar::showMessage(focus, l10n::AppLocalizations::of().scanNotUsedHere());
        return true;
    }
    if (!isModifierAlone(key)) {
        letGo();
        m_run.otherKey(at);
    }
    return false;
}

bool ScannerInput::released(const QKeyEvent *key)
{
    if (m_heldDown.removeOne(key->key())) {
        m_held.emplace_back(static_cast<QKeyEvent *>(key->clone()));
        return true;
    }
    return m_swallowedDown.removeOne(key->key());
}

void ScannerInput::hold(QWindow *window, const QKeyEvent *key, qint64 at)
{
    m_heldIn = window;
    m_held.emplace_back(static_cast<QKeyEvent *>(key->clone()));
    m_heldDown.append(key->key());
    m_lastHeldAt = at;
    m_sinceLastHeld.start();
    m_holdTimer->start(int(ScanRun::longestGapMs) + 1);
}

qint64 ScannerInput::now() const
{
    return testClock() ? testClock()() : m_lastHeldAt + m_sinceLastHeld.elapsed();
}

void ScannerInput::holdRanOut()
{
    if (m_held.empty())
        return;
    if (!m_reading) {
        // Keys the window system has already sent belong to this moment even when the
        // program, busy, has not read them yet: read them first, so that their own
        // times decide, not how late they are read.
        const QScopedValueRollback reading(m_reading, true);
        QCoreApplication::processEvents();
    }
    if (m_held.empty())
        return;
    const qint64 waited = now() - m_lastHeldAt;
    if (waited >= 0 && waited <= ScanRun::longestGapMs) {
        m_holdTimer->start(int(ScanRun::longestGapMs - waited) + 1);
        return;
    }
    // What has gone on to the widgets is a person's: a key after it starts a new run.
    letGo();
    m_run.reset();
}

void ScannerInput::letGo()
{
    m_holdTimer->stop();
    const std::vector<std::unique_ptr<QKeyEvent>> held = std::move(m_held);
    m_held.clear();
    m_heldDown.clear();
    const QPointer<QWindow> window = m_heldIn;
    for (const std::unique_ptr<QKeyEvent> &key : held) {
        if (!window)
            return;
        m_passing.push_back(key.get());
        QCoreApplication::sendEvent(window, key.get());
        std::erase(m_passing, key.get());
    }
}

} // namespace korvi::ui
