/*
 * Shows a notice with one button in a centred card. The static show method turns the dialog's
 * closing into a QFuture<void>, so callers can chain work onto the acknowledgement instead of
 * waiting on the dialog.
 */
#include "features/auth/notice_dialog.h"

#include "ui/app_theme.h"
#include "ui/dialog_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace korvi::auth {

NoticeDialog::NoticeDialog(const QString &title, const QString &message, const QString &buttonLabel, QWidget *parent)
    : ModalSurface(Placement::centredCard, parent)
    , m_message(ui::dialogMessage(message))
    , m_close(ui::themedButton(buttonLabel, ui::buttonKind::primary))
{
    setObjectName(QStringLiteral("notice-dialog"));
    m_message->setObjectName(QStringLiteral("notice-message"));
    m_close->setObjectName(QStringLiteral("notice-close"));
    // As the default button it also answers Enter, closing the notice just as a click does.
    m_close->setDefault(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 22);
    column->setSpacing(10);
    column->addWidget(ui::dialogTitle(title));
    column->addWidget(m_message);
    column->addSpacing(10);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_close);
    column->addLayout(row);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

QFuture<void> NoticeDialog::show(QWidget *parent, const QString &title, const QString &message,
                                 const QString &buttonLabel)
{
    auto *dialog = new NoticeDialog(title, message, buttonLabel, parent);
    // The finished handler holds a share of the promise, which keeps it alive after show returns;
    // it finishes the future whatever the result code, so an Escape ends it too.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    connect(dialog, &QDialog::finished, dialog, [promise](int) { promise->finish(); });
    // The dialog deletes itself when closed; the caller keeps only the future.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return promise->future();
}

} // namespace korvi::auth
