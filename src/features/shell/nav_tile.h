#pragma once

#include <QAbstractButton>
#include <QColor>

class QVariantAnimation;

namespace korvi::shell {

// One entry of the sidebar: its icon and its label on one line (made smaller to fit,
// cut with an ellipsis as a last resort).
// Selected, both are drawn in the selected violet on the light violet ground with a
// semibold label and, for the upper entries, a heavier icon; unselected, in body grey
// on no ground with a medium label. Hovering shows the page background; the ground
// moves between the two states over 200 ms.
class NavTile : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int animationMs = 200;

    // `icon` holds the stroke-width placeholder of the shell's icons; `selectedStroke`
    // is the width of a selected icon (an unselected one is drawn at 1.9).
    NavTile(const QString &id, const QString &label, const char *icon, double selectedStroke,
            QWidget *parent = nullptr);

    QString id() const { return m_id; }
    bool isSelected() const { return m_selected; }
    // Changes the state; the ground moves over animationMs when `animate`.
    void setSelected(bool selected, bool animate = true);
    // The ground drawn at the moment (transparent when unselected and at rest).
    QColor ground() const { return m_ground; }
    double iconStroke() const { return m_selected ? m_selectedStroke : 1.9; }

    // The label as drawn: in a font from 14 down to 11.5 pixels, the largest that
    // holds it, and cut with an ellipsis only when even the smallest does not.
    QString shownLabel() const;
    QFont labelFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRect labelArea() const;
    QColor restingGround() const;
    void moveGroundTo(const QColor &target, bool animate);

    QString m_id;
    const char *m_icon;
    double m_selectedStroke;
    bool m_selected = false;
    bool m_hovered = false;
    QColor m_ground;
    QVariantAnimation *m_animation;
};

} // namespace korvi::shell
