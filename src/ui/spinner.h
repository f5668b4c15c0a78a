#pragma once

#include "ui/app_colors.h"

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace korvi::ui {

// A turning arc that says work is under way; it turns only while shown.
class Spinner : public QWidget
{
    Q_OBJECT

public:
    explicit Spinner(int size = 44, QColor color = colors::brandViolet, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_size;
    QColor m_color;
    QVariantAnimation *m_turn;
    qreal m_angle = 0;
};

} // namespace korvi::ui
