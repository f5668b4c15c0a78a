#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace korvi::ui {

// Keeps the keyboard in a part of a page that is drawn again, its widgets deleted and
// made anew (a row of buttons, a list redrawn by new data). Made before the old
// widgets go, it notes the control of `area` that has the keyboard; once the new ones
// show, the new control of the same name takes it back, or else the area's first
// control (landingControl). Without it the keyboard would move on by itself to
// whatever comes next in the window, the side bar's first entry as often as not.
class KeyboardKeeper
{
public:
    explicit KeyboardKeeper(QWidget *area);
    ~KeyboardKeeper();

    KeyboardKeeper(const KeyboardKeeper &) = delete;
    KeyboardKeeper &operator=(const KeyboardKeeper &) = delete;

private:
    QPointer<QWidget> m_area;
    QPointer<QWidget> m_had;
    QString m_name;
};

} // namespace korvi::ui
