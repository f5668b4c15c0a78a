#pragma once

#include "ui/app_colors.h"

#include <QColor>
#include <QWidget>

namespace korvi::ui {

// An amount of Ariary: the grouped number and one space in extra-bold at `size`,
// then "Ar" in bold at `suffixSize`, on one baseline, both in `color`.
class AmountText : public QWidget
{
    Q_OBJECT

public:
    AmountText(qint64 amount, qreal size, qreal suffixSize, QColor color = colors::ink,
               qreal letterSpacing = 0, QWidget *parent = nullptr);

    void setAmount(qint64 amount);
    qint64 amount() const { return m_amount; }

    // "12 500 " and "Ar": the two parts as drawn.
    QString numberText() const;
    QString suffixText() const;
    QFont numberFont() const { return m_numberFont; }
    QFont suffixFont() const { return m_suffixFont; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_amount;
    QColor m_color;
    QFont m_numberFont;
    QFont m_suffixFont;
};

} // namespace korvi::ui
