/*
 * Shows a yes-or-no question as a centred card. The constructor builds the labels and two themed
 * buttons and wires the buttons to accept and reject. ask creates the dialog on the heap and
 * returns a future that resolves when the dialog finishes.
 */
#include "ui/confirm_dialog.h"

#include "l10n/app_localizations.h"
#include "ui/app_theme.h"
#include "ui/dialog_parts.h"

#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace korvi::ui {

ConfirmDialog::ConfirmDialog(const Options &options, QWidget *parent)
    : ModalSurface(Placement::centredCard, parent)
    , m_title(dialogTitle(options.title))
    , m_message(dialogMessage(options.message))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // An empty label falls back to the localized default, and a destructive action gets the danger
    // button kind.
    m_confirm = themedButton(options.confirmLabel.isEmpty() ? texts.commonConfirm() : options.confirmLabel,
                                       options.destructive ? buttonKind::danger : buttonKind::primary);
    m_cancel = themedButton(options.cancelLabel.isEmpty() ? texts.commonCancel() : options.cancelLabel,
                                      buttonKind::secondary);
    // Return presses the default button and Escape rejects: where the answer destroys
    // something, a key pressed out of habit must leave everything as it was.
    m_confirm->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    (options.destructive ? m_cancel : m_confirm)->setDefault(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 22);
    column->setSpacing(10);
    column->addWidget(m_title);
    column->addWidget(m_message);
    column->addSpacing(10);
    // Cancel is passed first, so it comes before the confirm button in the row.
    column->addLayout(buttonRow(m_cancel, m_confirm));
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QFuture<bool> ConfirmDialog::ask(QWidget *parent, const Options &options)
{
    auto *dialog = new ConfirmDialog(options, parent);
    // The promise is shared so that it lives on in the connected lambda after ask returns.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    connect(dialog, &QDialog::finished, dialog, [promise](int code) {
        promise->addResult(code == QDialog::Accepted);
        promise->finish();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the dialog window-modal and returns at once; the future resolves later and is
    // true only for Accepted.
    dialog->open();
    return promise->future();
}

} // namespace korvi::ui
