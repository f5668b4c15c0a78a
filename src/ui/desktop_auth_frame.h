#pragma once

#include <QWidget>

class QScrollArea;

namespace korvi::ui {

class BrandPane;

// The frame of the sign-in screens: the brand gradient over the whole window with
// two faint circles and, centred and scrollable, a white card 24 from the top and
// bottom edges. The card is `cardHeight` high, kept between 360 and the window
// height less 48. From a window width of 120 + 290 + `cardWidth` the card also
// shows the brand pane (290 wide) left of the child; below it shows the child alone.
class DesktopAuthFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minCardHeight = 360;
    static constexpr int edgeMargin = 24;

    DesktopAuthFrame(QWidget *child, int cardWidth, int cardHeight, QWidget *parent = nullptr);

    QWidget *card() const { return m_card; }
    BrandPane *brandPane() const { return m_pane; }
    QWidget *child() const { return m_child; }
    bool brandPaneShown() const;

    // The card's size for a window of `windowSize`.
    QSize cardSizeFor(const QSize &windowSize) const;
    bool brandPaneShownFor(int windowWidth) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutCard();

    int m_cardWidth;
    int m_cardHeight;
    QScrollArea *m_scroll;
    QWidget *m_canvas;
    QWidget *m_card;
    BrandPane *m_pane;
    QWidget *m_child;
};

} // namespace korvi::ui
