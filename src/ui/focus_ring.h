#pragma once

#include <QPointer>
#include <QWidget>

namespace korvi::ui {

// The mark of the button that has the keyboard: a brand-violet ring edged in white
// drawn around it (seen on white pages as on violet ones), so
// that whoever works with Tab sees where Space and Enter act. One ring serves the whole
// program: it follows the keyboard focus from button to button and goes away when the
// focus leaves the buttons, or when a mouse press gave the focus (the pointer already
// shows where it acts). Whatever takes the focus other than by the mouse, button or
// field, is also scrolled into view in every scroll area around it, so the keyboard
// never rests on a control out of sight.
class FocusRing : public QWidget
{
    Q_OBJECT

public:
    // Makes the ring follow the focus in the running application; later calls do nothing.
    static void install();
    // The widget marked now, or null when no ring shows.
    static QWidget *markedWidget();

    QWidget *target() const { return m_target; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit FocusRing(QWidget *parent);

    static void follow(QWidget *focused);
    void mark(QWidget *target);
    void unmark();
    void place();

    QPointer<QWidget> m_target;
};

} // namespace korvi::ui
