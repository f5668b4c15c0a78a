#pragma once

#include <QObject>

namespace korvi::ui {

// Enter (Return or the keypad's) presses the button that has the keyboard focus, on
// every page, sheet and dialog, as Space does: a cashier who reaches "Confirmer" with
// Tab confirms with Enter. One filter for the whole program, installed at start-up.
// Enter on anything but a focused button (a field, a list) goes on as before, so a
// field's own Enter and a dialog's default button keep their meaning; the button's
// own handling of the key is skipped, so nothing is pressed twice.
class EnterPressesButton final : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the application once; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace korvi::ui
