#pragma once

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QTimer;

namespace korvi::ui {

// The short message at the bottom of a window: white text on an ink box, 24 above the
// bottom edge, gone after a few seconds (more for a long one). It hides nothing the page
// shows there: centred when that place is free; else just above a fixed button that
// stands there, such as a page's main action, when that hides no text or control either;
// else at the bottom in the widest room the page's content leaves free beside it. What lies in scrolling
// content counts wherever scrolling can bring it, so the message neither hides it at
// any scroll position nor moves as the user scrolls. When no place is free (rows or a
// footer across the whole page), the page under the message gives up a strip at its
// bottom while the message shows, and the message stands in it: the page's content
// moves up rather than be hidden, the side bar beside it stays as it is; the page gets
// that room back whenever the message goes or stops showing. Where no page with a layout
// lies under it, it stays above the fixed buttons. The shade over the window under an
// open sheet or dialog hides nothing and is no page: what lies under it keeps its place.
// A message shown from a sheet or dialog belongs to the program's window all the same,
// and lies over everything: it changes nothing of an open sheet, dialog or notice (no
// room taken there, no move, no growth), stands in the window beside, above or below
// them where they leave it room, and only where they leave none floats over the
// topmost one, above its buttons when it can. It stays above the shade, not dimmed.
// A window shows one message at a time: a new one replaces the one on screen.
class SnackBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int defaultDurationMs = 4000;
    // The duration that lets the message be read: the default, longer for a long message
    // (a refusal that names a file and says what to do) at about 15 characters a second.
    static constexpr int untilRead = -1;

    ~SnackBar() override;

    // Shows `message` over the program's window of `anchor` (any widget in it, or in a
    // sheet or dialog over it) and returns the bar.
    static SnackBar *showMessage(QWidget *anchor, const QString &message, int durationMs = untilRead);
    // The bar on screen in the program's window of `anchor`, if any.
    static SnackBar *current(QWidget *anchor);

    QString message() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    explicit SnackBar(QWidget *window);
    void setMessage(const QString &message, int durationMs);
    void place();
    // Places the message in the widget that holds it, as for a page; `mayTakeRoom`: the
    // page under it may give it a strip.
    void placeInHost(bool mayTakeRoom);
    // The sheets, dialogs and other windows that show over the program's window.
    QList<QWidget *> windowsOver() const;
    // Where `over` (a window over the program's one) covers it, in its coordinates.
    QRect coveredBy(const QWidget *over) const;
    // Places the message in the program's window where none of `over` lies; false
    // when they leave no such place.
    bool placeAround(const QList<QWidget *> &over);
    // Makes `host` (the program's window, or a window over it) hold the message.
    void hostIn(QWidget *host);
    // The bottom place in `host` of a message `width` wide starting at `left`.
    QRect atBottom(const QWidget *host, int left, int width) const;
    // Where the window shows a text, a field, a button or a picture, in the window's
    // coordinates; for scrolling content, every place scrolling can bring it to.
    QList<QRect> contentAreas() const;
    // The bottom place in the widest stretch of `window` (the bar's host, or the
    // program's window) that `content` leaves free in its lower half, if the message
    // fits there.
    std::optional<QRect> besideContent(const QWidget *window, const QList<QRect> &content) const;
    // The top of the highest fixed button that `area` would hide, or -1.
    int coveredButtonTop(const QRect &area) const;
    // The widget that lays out the page under `area` down to the window's bottom: the
    // first one up from what shows there that has a layout and holds `area` whole.
    QWidget *pageUnder(const QRect &area) const;
    // Makes the page under `area` leave it free at its bottom; false when no page
    // there lays out its content.
    bool makeRoomFor(const QRect &area);
    // Gives the page back the room taken by makeRoomFor.
    void giveRoomBack();

    QLabel *m_label;
    QTimer *m_timer;
    // The program's window, which the message belongs to wherever it stands.
    QPointer<QWidget> m_window;
    // Set while the message moves from one window to another: hidden then, it has not gone.
    bool m_moving = false;
    // The page that keeps room for the message at its bottom, and its own margins.
    QPointer<QWidget> m_page;
    QMargins m_pageMargins;
};

} // namespace korvi::ui
