#pragma once

#include "ui/modal_surface.h"

#include <QFuture>
#include <QString>

class QLabel;
class QPushButton;

namespace korvi::auth {

// A message the user only acknowledges: the title, the text and one button that closes
// it (Escape closes it too).
class NoticeDialog : public ui::ModalSurface
{
    Q_OBJECT

public:
    NoticeDialog(const QString &title, const QString &message, const QString &buttonLabel, QWidget *parent);

    // Opens the dialog over the window of `parent`; the future ends when it closes.
    static QFuture<void> show(QWidget *parent, const QString &title, const QString &message,
                              const QString &buttonLabel);

    QLabel *messageLabel() const { return m_message; }
    QPushButton *closeButton() const { return m_close; }

private:
    QLabel *m_message;
    QPushButton *m_close;
};

} // namespace korvi::auth
