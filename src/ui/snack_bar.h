#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace korvi::ui {

// The short message at the bottom of a window: white text on an ink box, centred
// 24 above the bottom edge (just above a fixed button that stands there, such as a
// page's main action, so that no control is hidden; buttons of scrolling lists do
// not move it), gone after a few seconds. A window shows one message at a time: a new
// one replaces the one on screen.
class SnackBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int defaultDurationMs = 4000;

    // Shows `message` over the window of `anchor` (any widget in it) and returns the bar.
    static SnackBar *showMessage(QWidget *anchor, const QString &message, int durationMs = defaultDurationMs);
    // The bar on screen in the window of `anchor`, if any.
    static SnackBar *current(QWidget *anchor);

    QString message() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit SnackBar(QWidget *window);
    void setMessage(const QString &message, int durationMs);
    void place();
    // The top of the highest fixed button that `area` would hide, or -1.
    int coveredButtonTop(const QRect &area) const;

    QLabel *m_label;
    QTimer *m_timer;
};

} // namespace korvi::ui
