/*
 * Builds the cancel-sale confirmation as a centred modal card, and offers ask() as the
 * asynchronous way to use it. The constructor lays out the title, the message, the optional
 * warning, the reason field, a hidden error label and the two buttons. confirm() accepts only a
 * reason that is not blank once trimmed. ask() turns the dialog's finished signal into a single
 * future result, and the dialog deletes itself when closed.
 */
#include "features/history/cancel_sale_dialog.h"

#include "features/history/history_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace korvi::history {

namespace {

// Word wrap lets long translated texts and the received-money warning break into lines inside the
// 460 px card.
QLabel *wrapped(const QString &text, const ui::TextStyle &style, const QString &name)
{
    QLabel *label = ui::styledLabel(text, style, name);
    label->setWordWrap(true);
    return label;
}

} // namespace

CancelSaleDialog::CancelSaleDialog(const std::optional<QString> &receivedWarning, QWidget *parent)
    : ui::ModalSurface(Placement::centredCard, parent)
    , m_reason(new QLineEdit)
    , m_error(wrapped(QString(), ui::AppText::po(600, 11.5, ui::colors::dangerRed),
                      QStringLiteral("cancel-sale-error")))
{
    setObjectName(QStringLiteral("cancel-sale-dialog"));
    setCardWidth(460);
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_cancel = internal::kindButton(texts.commonCancel(), ui::buttonKind::secondary,
                                    QStringLiteral("cancel-sale-dismiss"), 44);
    m_confirm = internal::kindButton(texts.cancelSaleTitle(), ui::buttonKind::danger,
                                     QStringLiteral("cancel-sale-confirm"), 44);
    // Cancelling a sale cannot be undone: Return, like Escape, keeps the sale.
    m_confirm->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    m_cancel->setDefault(true);

    m_reason->setObjectName(QStringLiteral("cancel-sale-reason"));
    // Typing stops at 500 characters, so the reason, trimmed later, never exceeds maxReasonLength.
    m_reason->setMaxLength(maxReasonLength);
    m_reason->setMinimumHeight(42);
    m_reason->setAccessibleName(texts.saleDetailCancelReason());
    m_reason->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 12px;"
                                           " padding: 0 12px; } QLineEdit:focus { border: 1.5px solid %3; }")
                                .arg(ui::colors::white.name(), ui::colors::line.name(), ui::colors::brandViolet.name()));
    ui::AppText::po(600, 14.5).applyTo(m_reason);
    // Hidden until confirm() finds a blank reason; from then on it stays visible with its message.
    m_error->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 22);
    column->setSpacing(10);
    column->addWidget(wrapped(texts.cancelSaleTitle(), ui::AppText::po(800, 18), QStringLiteral("cancel-sale-title")));
    column->addWidget(
        wrapped(texts.cancelSaleMessage(), ui::AppText::po(500, 14, ui::colors::bodyGrey), QStringLiteral("cancel-sale-message")));
    // The warning label exists only when a warning was given; otherwise warningLabel() returns
    // null.
    if (receivedWarning) {
        m_warning = wrapped(*receivedWarning, ui::AppText::po(700, 13.5), QStringLiteral("cancel-sale-received"));
        column->addWidget(m_warning);
    }
    column->addSpacing(4);
    column->addWidget(ui::styledLabel(texts.saleDetailCancelReason(), ui::AppText::po(600, 12.5, ui::colors::bodyGrey)));
    column->addWidget(m_reason);
    column->addWidget(m_error);
    column->addSpacing(8);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);

    // Reject ends the dialog with a code other than Accepted, so ask() yields none. Escape takes
    // the same path.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &CancelSaleDialog::confirm);
}

void CancelSaleDialog::showEvent(QShowEvent *event)
{
    ui::ModalSurface::showEvent(event);
    // The reason is typed at once.
    m_reason->setFocus(Qt::OtherFocusReason);
}

QString CancelSaleDialog::reason() const
{
    return m_reason->text().trimmed();
}

// For example, a reason of three spaces trims to empty. The error appears under the field, focus
// returns to the field and the dialog stays open. Only a non-blank reason reaches accept().
void CancelSaleDialog::confirm()
{
    if (reason().isEmpty()) {
        m_error->setText(l10n::AppLocalizations::of().cancelSaleReasonRequired());
        m_error->show();
        m_reason->setFocus();
        return;
    }
    accept();
}

QFuture<std::optional<QString>> CancelSaleDialog::ask(QWidget *parent, const std::optional<QString> &receivedWarning)
{
    auto *dialog = new CancelSaleDialog(receivedWarning, parent);
    // The promise is shared with the finished handler, so it outlives this call. It is started
    // before the dialog opens, so the returned future is already running.
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    // The reason is read inside the finished handler, while the dialog still exists. Accepted
    // yields the trimmed reason; every other code yields none.
    connect(dialog, &QDialog::finished, dialog, [promise, dialog](int code) {
        promise->addResult(code == QDialog::Accepted ? std::optional<QString>(dialog->reason()) : std::nullopt);
        promise->finish();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once rather than blocking as exec() would; the caller waits on the future
    // instead.
    dialog->open();
    return promise->future();
}

} // namespace korvi::history
