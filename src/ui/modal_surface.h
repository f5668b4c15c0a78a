#pragma once

#include <QDialog>
#include <QPainterPath>
#include <QPointer>

namespace korvi::ui {

// A window-modal surface over the window of its parent, which it dims while open:
// a bottom sheet (full width up to 640, top corners rounded, at the bottom) or a
// dialog card (centred, all corners rounded). It is placed in the program's window,
// also when its parent is a sheet (a question asked from a sheet opens over that
// sheet, modal to it). It takes the height its content needs, up to the window's
// height less a margin, also when its content grows or shrinks while open. Escape
// dismisses it. When it closes, its parent's window is active again with the
// keyboard focus where it was before it opened (or, when that widget has gone, on the
// page that opened it), so the page's keys work at once (see FocusReturn).
class ModalSurface : public QDialog
{
    Q_OBJECT

public:
    enum class Placement { bottomSheet, centredCard };

    ModalSurface(Placement placement, QWidget *parent);
    ~ModalSurface() override;

    Placement placement() const { return m_placement; }
    // The width of a dialog card (420 unless set), within the window's margins.
    void setCardWidth(int width) { m_cardWidth = width; }
    // Its place for a window of `windowRect` (global coordinates) and a content height.
    QRect placeFor(const QRect &windowRect, int contentHeight) const;
    // Whether the surface is cut to its rounded shape by a window mask, where the
    // platform may have no compositor to show transparent corners.
    static bool shapedByMask();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    QPainterPath shape() const;

    Placement m_placement;
    int m_cardWidth;
    QPointer<QWidget> m_scrim;
};

} // namespace korvi::ui
