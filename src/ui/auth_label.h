#pragma once

#include <QLabel>

namespace korvi::ui {

// The caption above a field of the sign-in screens: bold 13, 7 above the field.
class AuthLabel : public QLabel
{
    Q_OBJECT

public:
    explicit AuthLabel(const QString &text, QWidget *parent = nullptr);
};

} // namespace korvi::ui
