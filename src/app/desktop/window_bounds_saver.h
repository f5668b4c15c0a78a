#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>
#include <chrono>

class QWidget;

namespace korvi::app {

// Saves the bounds of a window to "window_bounds.json" after it is moved or resized.
// A drag sends a burst of events: they are gathered for a short delay and the last
// bounds are written once. A save still waiting when the saver goes is written then.
class WindowBoundsSaver : public QObject
{
    Q_OBJECT
public:
    // Watches `window`, placed where it is now, and becomes its child.
    explicit WindowBoundsSaver(QWidget *window, std::chrono::milliseconds delay = std::chrono::milliseconds(250));
    ~WindowBoundsSaver() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void saveNow();

    QWidget *m_window;
    QTimer m_timer;
    QRect m_bounds;
};

} // namespace korvi::app
