/*
 * Shows a centred modal card asking for the code received by e-mail and a new password. ask()
 * creates the dialog, opens it without blocking, and turns its finished signal into a future that
 * yields the typed entry on save, or none otherwise. Saving accepts and cancelling rejects the
 * dialog, and both end in finished.
 */
#include "features/auth/reset_code_dialog.h"

#include "l10n/app_localizations.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/dialog_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace korvi::auth {

ResetCodeDialog::ResetCodeDialog(QWidget *parent)
    : ModalSurface(Placement::centredCard, parent)
    , m_code(new QLineEdit)
    , m_password(new QLineEdit)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("reset-code-dialog"));
    m_code->setObjectName(QStringLiteral("reset-code"));
    m_code->setPlaceholderText(texts.cloudResetCodeLabel());
    // An input method hint only: the field does not refuse other characters.
    m_code->setInputMethodHints(Qt::ImhDigitsOnly);
    m_code->setMinimumHeight(42);
    m_password->setObjectName(QStringLiteral("reset-new-password"));
    m_password->setPlaceholderText(texts.cloudResetNewPasswordLabel());
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMinimumHeight(42);
    m_save = ui::themedButton(texts.cloudResetSave(), ui::buttonKind::primary);
    m_save->setObjectName(QStringLiteral("reset-save"));
    m_save->setDefault(true);
    QPushButton *cancel = ui::themedButton(texts.commonCancel(), ui::buttonKind::secondary);
    cancel->setObjectName(QStringLiteral("reset-cancel"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 22);
    column->setSpacing(10);
    column->addWidget(ui::dialogTitle(texts.cloudResetTitle()));
    column->addWidget(ui::dialogMessage(texts.cloudResetEnterCode()));
    // Each caption goes above its field, the same text the field shows as its placeholder.
    for (const auto &[caption, field] : {std::pair{texts.cloudResetCodeLabel(), m_code},
                                         std::pair{texts.cloudResetNewPasswordLabel(), m_password}}) {
        column->addWidget(ui::styledLabel(caption, ui::AppText::po(600, 13, ui::colors::authLabel)));
        field->setTextMargins(8, 0, 8, 0);
        column->addWidget(field);
    }
    column->addSpacing(10);
    column->addLayout(ui::buttonRow(cancel, m_save));
    connect(m_save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_code->setFocus();
}

QFuture<std::optional<ResetCodeEntry>> ResetCodeDialog::ask(QWidget *parent)
{
    // The dialog owns itself: Qt::WA_DeleteOnClose deletes it once closed, and the connection
    // below uses it as context, so it goes away with it.
    auto *dialog = new ResetCodeDialog(parent);
    // Shared with the slot so the promise outlives this call; it is started before its future is
    // handed out.
    auto promise = std::make_shared<QPromise<std::optional<ResetCodeEntry>>>();
    promise->start();
    // Only an accepted dialog yields an entry, with both fields taken as typed, untrimmed; any
    // other result yields an empty optional.
    connect(dialog, &QDialog::finished, dialog, [promise, dialog](int code) {
        if (code == QDialog::Accepted)
            promise->addResult(std::optional(ResetCodeEntry{dialog->m_code->text(), dialog->m_password->text()}));
        else
            promise->addResult(std::optional<ResetCodeEntry>());
        promise->finish();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so ask() hands back the future while the dialog is still showing.
    dialog->open();
    return promise->future();
}

} // namespace korvi::auth
