/*
 * Builds the "add a shop" form shown in a bottom sheet and drives its creation flow: validate the
 * name, optionally ask the business type through a hook, reload the administrator's stored row,
 * then create the shop. m_busy gates every entry point, and setBusy() is the single place that
 * locks the inputs and shows the spinner. showAddShopSheet() wraps the form in a BottomSheet,
 * installs HoldWhileBusy so the sheet cannot be closed mid-work, and maps created() and
 * cancelled() onto the sheet's result.
 */
#include "features/shops/add_shop_sheet.h"

#include "features/common/form_widgets.h"
#include "core/live/future_result.h"
#include "core/live/when_finished.h"
#include "data/repositories/settings/users_repository.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/screen_action.h"
#include "ui/spinner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace korvi::shops {

namespace {

// Keeps the sheet open while its content works: Escape is swallowed.
class HoldWhileBusy : public QObject
{
public:
    // Parented to the sheet, so the filter lives exactly as long as the sheet it watches.
    HoldWhileBusy(const AddShopSheet *content, QObject *parent)
        : QObject(parent)
        , m_content(content)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Escape is swallowed only while busy; at rest it passes on and closes the sheet as usual.
        if (event->type() == QEvent::KeyPress && m_content->isBusy()
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return true;
        // Ignoring and filtering the close event keeps the dialog open however the close was
        // requested.
        if (event->type() == QEvent::Close && m_content->isBusy()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const AddShopSheet *m_content;
};

} // namespace

AddShopSheet::AddShopSheet(app::AppContainer &container, ShopsHooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_hooks(std::move(hooks))
    , m_shopId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("add-shop"));
    QLabel *title = new QLabel(texts.addShopTitle());
    title->setObjectName(QStringLiteral("add-shop-title"));
    ui::AppText::po(800, 18).applyTo(title);
    QLabel *caption = new QLabel(texts.shopsNameField());
    ui::AppText::po(600, 12, ui::colors::mutedGrey).applyTo(caption);
    m_name = common::outlinedField(QStringLiteral("add-shop-name"), QString());
    m_nameError = new QLabel;
    m_nameError->setObjectName(QStringLiteral("add-shop-name-error"));
    ui::AppText::po(600, 12, ui::colors::dangerRed).applyTo(m_nameError);
    m_nameError->hide();
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("add-shop-error"));
    m_error->setWordWrap(true);
    ui::AppText::po(600, 13, ui::colors::dangerRed).applyTo(m_error);
    m_error->hide();

    m_submit = common::kindButton(texts.addShopSubmit(), ui::buttonKind::primary,
                                            QStringLiteral("add-shop-submit"));
    // The spinner is a child of the submit button, centred by a layout set on the button itself.
    // It stays hidden until setBusy(true) clears the button's text.
    m_spinner = new ui::Spinner(22, ui::colors::white, m_submit);
    auto *inButton = new QHBoxLayout(m_submit);
    inButton->setContentsMargins(0, 0, 0, 0);
    inButton->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_spinner->hide();
    m_cancel = common::kindButton(texts.commonCancel(), ui::buttonKind::secondary,
                                            QStringLiteral("add-shop-cancel"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(title);
    column->addSpacing(8);
    column->addWidget(caption);
    column->addWidget(m_name);
    column->addWidget(m_nameError);
    column->addWidget(m_error);
    column->addSpacing(10);
    column->addWidget(m_submit);
    column->addWidget(m_cancel);

    connect(m_submit, &QPushButton::clicked, this, &AddShopSheet::submit);
    // Enter in the name field submits; no button of the sheet takes it for itself.
    m_submit->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    connect(m_name, &QLineEdit::returnPressed, this, &AddShopSheet::submit);
    // Any edit clears the "name required" message; the general error stays until the next attempt.
    connect(m_name, &QLineEdit::textChanged, this, [this] { m_nameError->hide(); });
    // The cancel button is also disabled while busy; this check covers a click that arrives
    // anyway.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (!m_busy)
            emit cancelled();
    });
    // Focus is deferred to the event loop so it is set after construction returns. Because m_name
    // is the context object, the call is dropped if the field is gone.
    QTimer::singleShot(0, m_name, [name = m_name] { name->setFocus(); });
}

void AddShopSheet::submit()
{
    // Both the button and Enter lead here, so a second trigger while working does nothing.
    if (m_busy)
        return;
    const QString name = m_name->text().trimmed();
    // Trimming means a name of only spaces counts as empty and shows the required message.
    if (name.isEmpty()) {
        m_nameError->setText(l10n::AppLocalizations::of().addShopNameRequired());
        m_nameError->show();
        return;
    }
    // A user who is not an administrator is turned away without any message and without going
    // busy.
    if (!m_container.authControllerProvider().state().isAdmin())
        return;
    // The form goes busy before the type picker opens, so the sheet cannot be closed or
    // resubmitted while it is shown.
    setBusy(true);
    m_error->hide();
    // Without a picker hook, the shop is created with no business type.
    if (!m_hooks.pickBusinessType) {
        create(name, std::nullopt);
        return;
    }
    core::whenFinished(m_hooks.pickBusinessType(this), this,
                       [this, name](QFuture<std::optional<core::BusinessType>> done) {
                           // A sheet that ended without an answer seeds nothing.
                           create(name, core::errorOf(done) ? std::nullopt : done.result());
                       });
}

void AddShopSheet::create(const QString &name, const std::optional<core::BusinessType> &type)
{
    // The role is checked again here because the sign-in may have changed while the picker was
    // open; if it is no longer an administrator, the form just unlocks.
    const std::optional<data::User> &signedIn = m_container.authControllerProvider().state().user;
    if (!signedIn || signedIn->role != QLatin1String("admin")) {
        setBusy(false);
        return;
    }
    // The stored row, not the sign-in's copy: a PIN changed since the sign-in must be the
    // one the new shop gets.
    ui::runAction(
        this, m_container.usersRepositoryProvider()->getById(signedIn->id),
        [this, name, type](const std::optional<data::User> &admin) {
            if (!admin) {
                fail(l10n::AppLocalizations::of().addShopFailed());
                return;
            }
            ui::runAction(
                this,
                m_container.accountControllerProvider().createShop(admin->name, admin->pinHash, m_shopId, name, type),
                [this](const core::ShopEntry &) {
                    // Only the flag is cleared, not the whole busy state, so the inputs stay
                    // locked while the sheet closes on created().
                    m_busy = false;
                    emit created();
                },
                {.busy = {}, .failed = [this](const QString &) {
                    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
                    // Only an account bound to the cloud can hold several shops; without a
                    // backend on this computer there is no account to sign in to.
                    if (m_container.accountControllerProvider().state().ownerAccountId)
                        fail(texts.addShopFailed());
                    else
                        fail(m_container.cloudConfigured() ? texts.addShopNeedsCloud() : texts.addShopNoCloud());
                }});
        },
        {.failed = [this](const QString &) { fail(l10n::AppLocalizations::of().addShopFailed()); }});
}

// m_shopId is left untouched, so the next submit retries with the same id.
void AddShopSheet::fail(const QString &text)
{
    setBusy(false);
    m_error->setText(text);
    m_error->show();
}

void AddShopSheet::setBusy(bool busy)
{
    m_busy = busy;
    m_name->setEnabled(!busy);
    m_cancel->setEnabled(!busy);
    m_submit->setEnabled(!busy);
    // The text is emptied while busy so that only the spinner shows inside the button.
    m_submit->setText(busy ? QString() : l10n::AppLocalizations::of().addShopSubmit());
    m_spinner->setVisible(busy);
}

QFuture<bool> showAddShopSheet(QWidget *from, app::AppContainer &container, ShopsHooks hooks)
{
    // The form is created without a parent and is handed to the BottomSheet.
    auto *content = new AddShopSheet(container, std::move(hooks));
    auto *sheet = new ui::BottomSheet(content, from);
    sheet->installEventFilter(new HoldWhileBusy(content, sheet));
    // Cancelling rejects the dialog, which the future below turns into false.
    QObject::connect(content, &AddShopSheet::cancelled, sheet, &QDialog::reject);
    QObject::connect(content, &AddShopSheet::created, sheet, [sheet] { sheet->finish(true); });
    // present() yields an empty optional when the sheet ends without a value, which value_or()
    // maps to false.
    return sheet->present<bool>().then([](const std::optional<bool> &done) { return done.value_or(false); });
}

} // namespace korvi::shops
