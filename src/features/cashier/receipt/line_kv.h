#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace korvi::ui {
struct TextStyle;
}

namespace korvi::cashier::internal {

// A label at the left and its value at the right on one line, the value in an
// optional colour and cut with an ellipsis when it does not fit. Named `name`.
class LineKv : public QWidget
{
    Q_OBJECT

public:
    LineKv(const QString &label, const QString &value, const QString &name, const ui::TextStyle &labelStyle,
           const ui::TextStyle &valueStyle, QWidget *parent = nullptr);

    QString label() const;
    QString value() const;

private:
    QLabel *m_label;
    QLabel *m_value;
};

} // namespace korvi::cashier::internal
