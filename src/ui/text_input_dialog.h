#pragma once

#include "ui/modal_surface.h"

#include <QFuture>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::ui {

class RequiredFields;

// Asks for one line of text: the title, an optional message, the field and the
// buttons. The confirm button is enabled while the field is filled (when the text
// is required) and the optional check accepts the text; the check's message is
// shown under the field.
class TextInputDialog : public ModalSurface
{
    Q_OBJECT

public:
    struct Options
    {
        QString title{};
        QString message{};
        QString initialText{};
        QString placeholder{};
        QString confirmLabel{};      // "Valider" when empty
        QString cancelLabel{};       // "Annuler" when empty
        bool required = true;
        int maxLength = 0;         // 0: no limit
        // The field is made for a code: a scanner's code stays in it as typed, and its
        // Enter confirms as a person's does (see ScannerInput).
        bool forCode = false;
        // Returns the error message for a text, or an empty text when it is valid.
        std::function<QString(const QString &)> check{};
    };

    TextInputDialog(const Options &options, QWidget *parent);

    // Opens the dialog; the future yields the trimmed text when confirmed, none when
    // cancelled. The dialog deletes itself when it closes.
    static QFuture<std::optional<QString>> ask(QWidget *parent, const Options &options);

    QString text() const;
    QLineEdit *lineEdit() const { return m_edit; }
    QLabel *errorLabel() const { return m_error; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QString checkMessage() const;

    std::function<QString(const QString &)> m_check;
    QLineEdit *m_edit;
    QLabel *m_error;
    QPushButton *m_confirm;
    QPushButton *m_cancel;
    RequiredFields *m_gate;
};

} // namespace korvi::ui
