#pragma once

#include "ui/modal_surface.h"

#include <QFuture>

class QLabel;
class QPushButton;

namespace korvi::ui {

// A question that needs a yes or no: the title, the message, a cancel and a
// confirm button (red when the action destroys something). Return presses the
// confirm button, but the cancel button when the action destroys something; Escape
// always cancels.
class ConfirmDialog : public ModalSurface
{
    Q_OBJECT

public:
    struct Options
    {
        QString title{};
        QString message{};
        QString confirmLabel{};      // "Confirmer" when empty
        QString cancelLabel{};       // "Annuler" when empty
        bool destructive = false;
    };

    ConfirmDialog(const Options &options, QWidget *parent);

    // Opens a dialog over the window of `parent`; the future yields true when the
    // user confirmed. The dialog deletes itself when it closes.
    static QFuture<bool> ask(QWidget *parent, const Options &options);

    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QLabel *m_title;
    QLabel *m_message;
    QPushButton *m_confirm;
    QPushButton *m_cancel;
};

} // namespace korvi::ui
