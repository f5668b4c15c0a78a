/*
 * Builds a modal card of captioned one-line fields from a list of field specs, and reports what
 * was typed through a future. The constructor lays out the fields in the given order, each with
 * its caption, first text and input kind, and keeps them in m_fields in that same order. Save,
 * Cancel and Enter in any field are wired to accept or reject. ask() creates and opens the dialog,
 * then fulfils its promise from the finished signal: the texts in field order when accepted, none
 * otherwise.
 */
#include "features/users/user_form_dialog.h"

#include "features/common/form_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/dialog_parts.h"
#include "ui/field_input.h"

#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace korvi::users {

UserFormDialog::UserFormDialog(const QString &title, const QList<UserFormField> &fields, QWidget *parent)
    : ModalSurface(Placement::centredCard, parent)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("user-form-dialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 22);
    column->setSpacing(6);
    column->addWidget(ui::dialogTitle(title));
    column->addSpacing(8);
    for (const UserFormField &wanted : fields) {
        QLabel *caption = new QLabel(wanted.caption);
        ui::AppText::po(600, 12, ui::colors::mutedGrey).applyTo(caption);
        column->addWidget(caption);
        QLineEdit *field = common::outlinedField(wanted.name, QString());
        field->setText(wanted.text);
        switch (wanted.kind) {
        case UserFormField::Kind::text:
            break;
        case UserFormField::Kind::phone:
            ui::acceptPhoneNumber(field);
            break;
        case UserFormField::Kind::pin:
            // Digits only from the keyboard; the screen still checks the whole text.
            field->setInputMethodHints(Qt::ImhDigitsOnly);
            // The pattern also matches empty text, so the field can be cleared, and it sets no
            // length limit.
            field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
            break;
        }
        column->addWidget(field);
        column->addSpacing(4);
        m_fields.append(field);
    }
    column->addSpacing(8);
    m_cancel = ui::themedButton(texts.commonCancel(), ui::buttonKind::secondary);
    m_cancel->setObjectName(QStringLiteral("user-form-cancel"));
    m_save = ui::themedButton(texts.usersSave(), ui::buttonKind::primary);
    m_save->setObjectName(QStringLiteral("user-form-save"));
    // As the default button, Save also answers Enter pressed outside the fields.
    m_save->setDefault(true);
    column->addLayout(ui::buttonRow(m_cancel, m_save));
    connect(m_save, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit *field : m_fields)
        connect(field, &QLineEdit::returnPressed, this, &QDialog::accept);
    if (!m_fields.isEmpty())
        QTimer::singleShot(0, m_fields.first(), [first = m_fields.first()] { first->setFocus(); });
}

QStringList UserFormDialog::texts() const
{
    QStringList values;
    for (const QLineEdit *field : m_fields)
        values.append(field->text());
    return values;
}

QFuture<std::optional<QStringList>> UserFormDialog::ask(QWidget *parent, const QString &title,
                                                       const QList<UserFormField> &fields)
{
    auto *dialog = new UserFormDialog(title, fields, parent);
    // The promise is shared so the finished handler keeps it alive. The returned future stays
    // unfinished until the dialog closes.
    auto promise = std::make_shared<QPromise<std::optional<QStringList>>>();
    promise->start();
    connect(dialog, &QDialog::finished, dialog, [promise, dialog](int code) {
        // Any code other than Accepted, such as a reject from Cancel, yields none. The texts are
        // read here, inside the handler.
        promise->addResult(code == QDialog::Accepted ? std::optional<QStringList>(dialog->texts()) : std::nullopt);
        promise->finish();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return promise->future();
}

} // namespace korvi::users
