#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace korvi::products {

// A whole number between two bounds with a "–" and a "+" button around it, in a
// bordered box 44 pixels high. A step past a bound leaves the number at the bound.
class CopiesStepper : public QWidget
{
    Q_OBJECT

public:
    CopiesStepper(int minimum, int maximum, int value, QWidget *parent = nullptr);

    int value() const { return m_value; }
    // Sets the number, kept between the bounds; emits valueChanged when it changes.
    void setValue(int value);

    QPushButton *minusButton() const { return m_minus; }
    QPushButton *plusButton() const { return m_plus; }

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_minimum;
    int m_maximum;
    int m_value;
    QPushButton *m_minus;
    QLabel *m_number;
    QPushButton *m_plus;
};

} // namespace korvi::products
