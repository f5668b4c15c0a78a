/*
 * Builds a centred card with the title, the message, one line field, an error label and a cancel
 * and confirm row. Each edit runs the optional check on the trimmed text, shows its message under
 * the field and refreshes the RequiredFields gate that enables confirm. ask() creates and opens
 * the dialog and hands back a future that finishes with its answer when it closes.
 */
#include "ui/text_input_dialog.h"

#include "l10n/app_localizations.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/dialog_parts.h"
#include "ui/required_fields.h"
#include "ui/scanner_input.h"

#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace korvi::ui {

TextInputDialog::TextInputDialog(const Options &options, QWidget *parent)
    : ModalSurface(Placement::centredCard, parent)
    , m_check(options.check)
    , m_edit(new QLineEdit(options.initialText))
    , m_error(new QLabel)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // Empty labels in the options fall back to the localized common texts.
    m_confirm = themedButton(options.confirmLabel.isEmpty() ? texts.commonValidate() : options.confirmLabel,
                                       buttonKind::primary);
    m_cancel = themedButton(options.cancelLabel.isEmpty() ? texts.commonCancel() : options.cancelLabel,
                                      buttonKind::secondary);
    // As the default button, confirm is the one Enter presses in the dialog.
    m_confirm->setDefault(true);

    m_edit->setPlaceholderText(options.placeholder);
    if (options.forCode)
        ScannerInput::takeAsText(m_edit);
    if (options.maxLength > 0)
        m_edit->setMaxLength(options.maxLength);
    m_edit->setMinimumHeight(42);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFFF; border: 1px solid #ECE9F2;"
                                         " border-radius: 12px; padding: 0 12px; }"
                                         "QLineEdit:focus { border: 1.5px solid #6D28D9; }"));
    AppText::po(600, 15).applyTo(m_edit);
    AppText::po(600, 11, colors::dangerRed).applyTo(m_error);
    m_error->setWordWrap(true);
    m_error->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 22);
    column->setSpacing(10);
    column->addWidget(dialogTitle(options.title));
    column->addWidget(dialogMessage(options.message));
    column->addWidget(m_edit);
    column->addWidget(m_error);
    column->addSpacing(8);
    column->addLayout(buttonRow(m_cancel, m_confirm));

    // When the text is not required the gate watches no field, and only the check's condition can
    // hold confirm back.
    m_gate = new RequiredFields(m_confirm, options.required ? QList<QWidget *>{m_edit} : QList<QWidget *>{});
    if (m_check)
        m_gate->addCondition([this] { return checkMessage().isEmpty(); });
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        const QString message = checkMessage();
        m_error->setText(message);
        m_error->setVisible(!message.isEmpty());
        // The gate follows the field only when it is required: the check is read here.
        m_gate->refresh();
    });
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TextInputDialog::checkMessage() const
{
    return m_check ? m_check(text()) : QString();
}

QString TextInputDialog::text() const
{
    // Surrounding spaces never reach the check or the caller: "  A12 " is checked and returned as
    // "A12".
    return m_edit->text().trimmed();
}

QFuture<std::optional<QString>> TextInputDialog::ask(QWidget *parent, const Options &options)
{
    auto *dialog = new TextInputDialog(options, parent);
    // QPromise cannot be copied, so a shared pointer lets the finished handler hold it after ask
    // returns.
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    connect(dialog, &QDialog::finished, dialog, [promise, dialog](int code) {
        promise->addResult(code == QDialog::Accepted ? std::optional<QString>(dialog->text()) : std::nullopt);
        promise->finish();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the dialog window-modal and returns at once; the future gets its result only
    // when finished fires.
    dialog->open();
    return promise->future();
}

} // namespace korvi::ui
