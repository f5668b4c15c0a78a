#pragma once

#include <QAbstractButton>

class QTimer;

namespace korvi::products {

// A pill-shaped chip of the catalogue's category rows: white with a thin border, or
// filled with the accent gradient when selected; the dashed variant draws its outline
// with dashes of 4 and gaps of 3 (the "+ Nouvelle catégorie" chip). Held down for half
// a second, or clicked with the right button, it emits longPressed() instead of
// clicked(), when long presses are enabled.
class CategoryChip : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int longPressMs = 500;

    explicit CategoryChip(const QString &text, bool dashed = false, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setLongPressEnabled(bool enabled) { m_longPress = enabled; }
    bool isLongPressEnabled() const { return m_longPress; }
    bool isDashed() const { return m_dashed; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void longPressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_dashed;
    bool m_selected = false;
    bool m_longPress = false;
    QTimer *m_timer;
};

} // namespace korvi::products
