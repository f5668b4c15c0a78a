#pragma once

#include <QAbstractButton>

namespace korvi::expenses {

// An on/off switch: a violet track with its knob on the right when on, grey with
// the knob on the left when off. Checkable; drawn faded when disabled.
class ExpenseSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ExpenseSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {46, 26}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace korvi::expenses
