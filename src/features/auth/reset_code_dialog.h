#pragma once

#include "ui/modal_surface.h"

#include <QFuture>
#include <QString>
#include <optional>

class QLineEdit;
class QPushButton;

namespace korvi::auth {

// What the user typed in the recovery code dialog: the code and the new password.
struct ResetCodeEntry
{
    QString code;
    QString newPassword;
};

// The second step of a forgotten password: the code received by e-mail and the new
// password (hidden), with "Annuler" and "Enregistrer".
class ResetCodeDialog : public ui::ModalSurface
{
    Q_OBJECT

public:
    explicit ResetCodeDialog(QWidget *parent);

    // Opens the dialog; the future yields what was typed when "Enregistrer" was
    // pressed, none when it was cancelled.
    static QFuture<std::optional<ResetCodeEntry>> ask(QWidget *parent);

    QLineEdit *codeField() const { return m_code; }
    QLineEdit *passwordField() const { return m_password; }
    QPushButton *saveButton() const { return m_save; }

private:
    QLineEdit *m_code;
    QLineEdit *m_password;
    QPushButton *m_save;
};

} // namespace korvi::auth
