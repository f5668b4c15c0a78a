#pragma once

#include "ui/modal_surface.h"

#include <QFuture>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::history {

// Asks an administrator to confirm a cancellation and why: what cancelling does, in
// bold the money already received when there is some, the reason (500 characters at
// most), "Annuler" and "Annuler la vente". The reason is checked only when the user
// confirms: one that is blank once trimmed is refused under the field.
class CancelSaleDialog : public ui::ModalSurface
{
    Q_OBJECT

public:
    static constexpr int maxReasonLength = 500;

    // `receivedWarning` is the bold paragraph on the money already received; none
    // leaves it out.
    CancelSaleDialog(const std::optional<QString> &receivedWarning, QWidget *parent);

    // Opens the dialog over the window of `parent`; the future yields the trimmed
    // reason when the user confirmed one, none when the dialog was cancelled or
    // dismissed. The dialog deletes itself when it closes.
    static QFuture<std::optional<QString>> ask(QWidget *parent, const std::optional<QString> &receivedWarning);

    QString reason() const;
    QLabel *warningLabel() const { return m_warning; }
    QLineEdit *reasonEdit() const { return m_reason; }
    QLabel *errorLabel() const { return m_error; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void confirm();

    QLabel *m_warning = nullptr;
    QLineEdit *m_reason;
    QLabel *m_error;
    QPushButton *m_confirm;
    QPushButton *m_cancel;
};

} // namespace korvi::history
