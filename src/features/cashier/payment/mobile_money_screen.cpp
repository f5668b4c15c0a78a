/*
 * Runs the mobile-money checkout page as a stack of four pages: loading, error, merchant-number
 * form and payment view. refresh is connected to cart, settings and sign-in changes and picks the
 * page from the settings source, the cart's payment method and the user's role. The payment view
 * shows the amount, a QR code of the merchant number and a reference made once per screen.
 * confirmReceived hands that reference, or a typed one, to CheckoutRecorder, whose busy signal
 * locks the confirm button and makes scans refuse. The free helpers merchantNumberFor and
 * cleanMerchantNumber read the stored number and sanitise a typed one.
 */
#include "features/cashier/payment/mobile_money_screen.h"

#include "l10n/user_message.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/live/when_finished.h"
#include "core/payment/local_reference.h"
#include "core/payment/payment_method.h"
#include "data/repositories/settings/settings_repository.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cashier_providers.h"
#include "features/cashier/cashier_widgets.h"
#include "features/cashier/payment/checkout_widgets.h"
#include "features/cashier/payment/scanned_product.h"
#include "l10n/app_localizations.h"
#include "ui/amount_text.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/first_field_focus.h"
#include "ui/desktop_page.h"
#include "ui/loading_state.h"
#include "ui/qr_view.h"
#include "ui/scanner_input.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QClipboard>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

// Muted caption placed above the value of each card in the payment view.
QLabel *cardCaption(const QString &text)
{
    return ui::styledLabel(text, ui::AppText::po(600, 13, ui::colors::mutedGrey));
}

} // namespace

// refresh calls this with the settings value and the cart's payment method; nullopt here sends the
// screen to the number form.
std::optional<QString> merchantNumberFor(const std::optional<data::Setting> &settings, const QString &method)
{
    if (!settings)
        return std::nullopt;
    namespace pm = core::payment_method;
    // A method other than the three operator keys never sets number, so it falls through to
    // nullopt below.
    std::optional<QString> number;
    if (method == pm::mvola)
        number = settings->mmMvola;
    else if (method == pm::orange)
        number = settings->mmOrange;
    else if (method == pm::airtel)
        number = settings->mmAirtel;
    // An empty stored number counts as none, so the screen asks for one rather than showing an
    // empty QR code.
    if (!number || number->isEmpty())
        return std::nullopt;
    return number;
}

std::optional<QString> cleanMerchantNumber(const QString &typed)
{
    // Static, so it is compiled once and shared by every call. It is anchored at both ends, so the
    // whole text must be digits with at most one leading plus.
    static const QRegularExpression form(u"^\\+?[0-9]+$"_s);
    // Numbers are written in groups ("034 12 345 67"), also with the no-break spaces of
    // a pasted text: the spaces go, anything else stays refused.
    QString number = typed.trimmed();
    // Every space-separator character goes, the no-break space included. For example, "034 12 345
    // 67" becomes "0341234567" and matches, while "034-12-345" keeps its hyphens and is refused.
    number.removeIf([](QChar c) { return c.category() == QChar::Separator_Space; });
    if (!form.match(number).hasMatch())
        return std::nullopt;
    return number;
}

MobileMoneyScreen::MobileMoneyScreen(app::AppContainer &container, app::Router &router, QString source,
                                     CheckoutHooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_cart(&common::cartForSource(container, source))
    , m_recorder(new CheckoutRecorder(container, router, *m_cart, std::move(hooks), this))
    , m_settings(container.settingsProvider())
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"MobileMoneyScreen"_s);
    // The reference of the transfer (or, with no number yet, the number) first.
    new ui::FirstFieldFocus(this);
    m_topBar = new ui::AppTopBar(QString(), texts.mmSubtitle());
    m_topBar->setObjectName(u"mm-top-bar"_s);
    m_topBar->setOnBack([this] { m_router.pop(); });

    m_pages = new QStackedWidget;
    m_loading = new ui::LoadingState;
    // Shared label for any settings load error; refresh fills its text from the error each time.
    m_error = internal::styledLabel(QString(), ui::AppText::po(600, 14, ui::colors::dangerRed), true);
    m_error->setObjectName(u"mm-error"_s);
    m_error->setAlignment(Qt::AlignCenter);
    m_form = buildForm();
    m_payment = buildPaymentView();
    // The order of the pages does not matter, because refresh always switches by pointer with
    // setCurrentWidget.
    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_error);
    m_pages->addWidget(m_form);
    m_pages->addWidget(m_payment);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_topBar);
    column->addWidget(m_pages, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ui::DesktopPage(page));

    // A cart change, such as an article scanned in, reruns refresh, which redraws the amount from
    // the new total.
    connect(m_cart, &common::CartController::stateChanged, this, &MobileMoneyScreen::refresh);
    ui::ScannerInput::receiveIn(
        this, [this](const QString &code) { takeScan(code); }, ui::ScannerInput::Reach::pageAndItsSurfaces);
    // A settings change reruns refresh, and with it the choice of page.
    connect(m_settings.get(), &core::LiveSourceBase::changed, this, &MobileMoneyScreen::refresh);
    // A change of the signed-in user reruns refresh, because admin rights decide what the number
    // form shows.
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this, &MobileMoneyScreen::refresh);
    // The busy state only affects the confirm button, so it gets the lighter applyBusy rather than
    // a full refresh.
    connect(m_recorder, &CheckoutRecorder::busyChanged, this, &MobileMoneyScreen::applyBusy);
    // The first refresh picks the initial page, which is the loading page while settings are still
    // loading.
    refresh();
}

MobileMoneyScreen::~MobileMoneyScreen() = default;

// Empty once the cart is gone, so titles then read without an operator name.
QString MobileMoneyScreen::operatorLabel() const
{
    // The label comes from the cart's payment method, the same key merchantNumberFor looks up.
    return m_cart ? core::paymentMethodLabel(m_cart->state().paymentMethod()) : QString();
}

QWidget *MobileMoneyScreen::buildForm()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *form = new QWidget;
    form->setObjectName(u"mm-setup"_s);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    m_formTitle = internal::styledLabel(QString(), ui::AppText::po(800, 18), true);
    m_formTitle->setObjectName(u"mm-setup-title"_s);
    column->addWidget(m_formTitle);
    m_numberField = internal::formField(u"mm-number-field"_s, QString());
    // This only steers on-screen keyboards toward dial characters; cleanMerchantNumber still
    // checks whatever text arrives.
    m_numberField->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    column->addWidget(m_numberField);
    m_saveNumber = internal::kindButton(texts.mmSaveNumber(), ui::buttonKind::primary);
    m_saveNumber->setObjectName(u"mm-save-number"_s);
    m_saveNumber->setMinimumHeight(48);
    // The button and Enter in the field both lead to saveNumber, which does its own admin and
    // format checks.
    connect(m_saveNumber, &QPushButton::clicked, this, &MobileMoneyScreen::saveNumber);
    connect(m_numberField, &QLineEdit::returnPressed, this, &MobileMoneyScreen::saveNumber);
    column->addWidget(m_saveNumber);
    m_adminOnly
        = internal::styledLabel(texts.mmNumberAdminOnly(), ui::AppText::po(600, 14, ui::colors::bodyGrey), true);
    m_adminOnly->setObjectName(u"mm-admin-only"_s);
    column->addWidget(m_adminOnly);
    column->addStretch(1);
    return form;
}

QWidget *MobileMoneyScreen::buildPaymentView()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The cards scroll and "J'ai reçu le paiement" stays below them, as on the payment
    // page: given less height (a message at the bottom, a short window), the page scrolls
    // instead of laying its cards over one another.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 12, 24, 8);
    column->setSpacing(12);

    auto *amountBody = new QWidget;
    auto *amountColumn = new QVBoxLayout(amountBody);
    amountColumn->setContentsMargins(0, 0, 0, 0);
    amountColumn->setSpacing(8);
    amountColumn->addWidget(cardCaption(texts.mmAmount()), 0, Qt::AlignHCenter);
    m_amount = new ui::AmountText(0, 34, 18, ui::colors::brandViolet);
    m_amount->setObjectName(u"mm-amount"_s);
    amountColumn->addWidget(m_amount, 0, Qt::AlignHCenter);
    m_qr = new ui::QrView(QString(), 150);
    m_qr->setObjectName(u"mm-qr"_s);
    m_qr->setQuietModules(2);
    amountColumn->addWidget(m_qr, 0, Qt::AlignHCenter);
    m_scanWith = ui::styledLabel(QString(), ui::AppText::po(500, 13, ui::colors::bodyGrey));
    amountColumn->addWidget(m_scanWith, 0, Qt::AlignHCenter);
    column->addWidget(new ui::AppCard(amountBody));

    auto *numberBody = new QWidget;
    auto *numberRow = new QHBoxLayout(numberBody);
    numberRow->setContentsMargins(0, 0, 0, 0);
    auto *numberTexts = new QVBoxLayout;
    numberTexts->setSpacing(2);
    numberTexts->addWidget(cardCaption(texts.mmMerchantNumber()));
    m_numberText = ui::styledLabel(QString(), ui::AppText::po(800, 18));
    m_numberText->setObjectName(u"mm-number"_s);
    // Lets the number be selected with the mouse as well as copied with the button.
    m_numberText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    numberTexts->addWidget(m_numberText);
    numberRow->addLayout(numberTexts, 1);
    QPushButton *copy = internal::kindButton(texts.mmCopy(), ui::buttonKind::secondary);
    copy->setObjectName(u"mm-copy"_s);
    copy->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::copy), 16, ui::colors::brandViolet)));
    // copyNumber uses m_number, which is only set once this view has been filled by refresh.
    connect(copy, &QPushButton::clicked, this, &MobileMoneyScreen::copyNumber);
    numberRow->addWidget(copy);
    column->addWidget(new ui::AppCard(numberBody));

    auto *refBody = new QWidget;
    auto *refColumn = new QVBoxLayout(refBody);
    refColumn->setContentsMargins(0, 0, 0, 0);
    refColumn->setSpacing(2);
    refColumn->addWidget(cardCaption(texts.mmGeneratedReference()));
    m_localRefText = ui::styledLabel(QString(), ui::AppText::po(700, 16));
    m_localRefText->setObjectName(u"mm-local-reference"_s);
    refColumn->addWidget(m_localRefText);
    column->addWidget(new ui::AppCard(refBody));

    column->addWidget(ui::styledLabel(texts.mmTransactionReference(), ui::AppText::po(700, 13, ui::colors::bodyGrey)));
    m_reference = internal::formField(u"mm-reference"_s, texts.mmTransactionHint());
    // Enter once the reference is typed records the sale, as "J'ai reçu le paiement" does.
    connect(m_reference, &QLineEdit::returnPressed, this, &MobileMoneyScreen::confirmReceived);
    column->addWidget(m_reference);
    column->addStretch(1);

    QScrollArea *scroll = internal::pageScroll(content);
    scroll->setObjectName(u"mm-scroll"_s);
    // Less height once the keyboard is in the reference (a message shown under it) must
    // not hide the field being typed in. Scrolled once the layout has settled, as the
    // range changes before the viewport's last resize; the whole field is shown, its
    // frame included, not only its text cursor.
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, scroll, [scroll, content] {
        // A zero-delay timer defers the scroll to the next event loop pass, after the viewport has
        // taken its new size.
        QTimer::singleShot(0, scroll, [scroll, content] {
            QWidget *focused = content->window()->focusWidget();
            // Only a focused widget inside the scrolled content is scrolled to. Focus elsewhere,
            // such as the confirm button below the scroll, leaves the position alone.
            if (!focused || !content->isAncestorOf(focused))
                return;
            const QRect field(focused->mapTo(content, QPoint(0, 0)), focused->size());
            // Margins of half the field's size plus 8 keep the whole frame in view. For example, a
            // 200×40 field at (24, 300) in content asks for centre (123, 319) with margins 108 and
            // 28.
            scroll->ensureVisible(field.center().x(), field.center().y(), field.width() / 2 + 8,
                                  field.height() / 2 + 8);
        });
    });

    m_confirm = internal::kindButton(texts.mmConfirmReceived(), ui::buttonKind::primary);
    m_confirm->setObjectName(u"mm-confirm"_s);
    m_confirm->setMinimumHeight(54);
    connect(m_confirm, &QPushButton::clicked, this, &MobileMoneyScreen::confirmReceived);

    auto *view = new QWidget;
    view->setObjectName(u"MobileMoneyView"_s);
    auto *viewColumn = new QVBoxLayout(view);
    viewColumn->setContentsMargins(0, 0, 0, 0);
    viewColumn->setSpacing(0);
    // The scroll takes all the spare height; the confirm button keeps its natural height below it.
    viewColumn->addWidget(scroll, 1);
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(24, 4, 24, 20);
    bottom->addWidget(m_confirm);
    viewColumn->addLayout(bottom);
    return view;
}

void MobileMoneyScreen::refresh()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QString label = operatorLabel();
    // The title is rebuilt on each refresh, so a change of payment method on the cart renames it.
    m_topBar->setTitle(texts.paymentTitle() + u" "_s + label);
    const core::AsyncValue<std::optional<data::Setting>> &settings = m_settings->value();
    // It returns before touching the other widgets; the next settings change calls refresh again.
    if (settings.isLoading()) {
        m_pages->setCurrentWidget(m_loading);
        return;
    }
    if (settings.hasError()) {
        m_error->setText(l10n::userMessage(settings.error()));
        m_pages->setCurrentWidget(m_error);
        return;
    }
    // A null cart gives no number and so the form page. The form's save is then a no-op because
    // saveNumber also checks the cart.
    const std::optional<QString> number
        = m_cart ? merchantNumberFor(settings.value(), m_cart->state().paymentMethod()) : std::nullopt;
    if (!number) {
        // The admin flag decides whether the field and save button or the admin-only notice are
        // shown; the title is the same for both.
        const bool admin = m_container.authControllerProvider().state().isAdmin();
        m_formTitle->setText(texts.mmNoNumberTitle(label));
        m_numberField->setPlaceholderText(texts.mmEnterNumberHint(label));
        m_numberField->setVisible(admin);
        m_saveNumber->setVisible(admin);
        m_adminOnly->setVisible(!admin);
        m_pages->setCurrentWidget(m_form);
        return;
    }
    // Made once, when the payment view first shows, and kept until the screen is left.
    if (m_localRef.isEmpty())
        m_localRef = core::generateLocalReference(m_container.clockProvider()());
    // Kept in a member so copyNumber copies exactly what is shown.
    m_number = *number;
    // The amount is read from the cart on every refresh, so each scanned article shows here at
    // once.
    m_amount->setAmount(m_cart->state().total());
    m_qr->setText(m_number);
    m_scanWith->setText(texts.mmScanWith(label));
    m_numberText->setText(m_number);
    m_localRefText->setText(m_localRef);
    // The number just saved from its form: the keyboard goes on to the reference rather
    // than to whatever Qt finds after the form that hides.
    QWidget *focused = QApplication::focusWidget();
    // This must be computed before the switch: once the form is hidden, focus has left it and the
    // test would fail.
    const bool fromForm = m_pages->currentWidget() == m_form && focused && m_form->isAncestorOf(focused);
    m_pages->setCurrentWidget(m_payment);
    if (fromForm)
        m_reference->setFocus(Qt::OtherFocusReason);
    // Reapplies the busy lock to the confirm button after the view is shown again.
    applyBusy();
}

void MobileMoneyScreen::applyBusy()
{
    // Made inert while recording, so a second click cannot start a second sale.
    internal::setInert(m_confirm, isBusy());
}

void MobileMoneyScreen::saveNumber()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // An empty field does nothing and shows no message.
    if (!m_cart || m_numberField->text().trimmed().isEmpty())
        return;
    // The number customers send money to: only the administrator sets or changes it.
    if (!m_container.authControllerProvider().state().isAdmin()) {
        ui::SnackBar::showMessage(this, texts.mmNumberAdminOnly());
        return;
    }
    // Only the cleaned form of the number is sent; a refused form stops here with a message and
    // saves nothing.
    const std::optional<QString> number = cleanMerchantNumber(m_numberField->text());
    if (!number) {
        ui::SnackBar::showMessage(this, texts.mmNumberInvalid());
        return;
    }
    // No page switch happens here; refresh picks the page when it next runs.
    ui::runAction(
        this,
        m_container.settingsRepositoryProvider()->updateMobileMoneyNumber(m_cart->state().paymentMethod(), *number),
        [this] {
            // The screen may have been left while the save was running, so messages only show
            // while it is still visible.
            if (isVisible())
                ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().mmNumberSaved());
        },
        {.busy = [this](bool busy) { m_saveNumber->setEnabled(!busy); },
         .failed =
             [this](const QString &text) {
                 if (isVisible())
                     ui::SnackBar::showMessage(this, text);
             }});
}

void MobileMoneyScreen::copyNumber()
{
    // It is empty until the payment view has been filled, so nothing is copied before then.
    if (m_number.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(m_number);
    ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().mmNumberCopied());
}

void MobileMoneyScreen::takeScan(const QString &code)
{
    // The cashier who scans the next article while this page shows: the article joins
    // the sale, whose new amount the page shows, and nothing is paid. Once the sale is
    // being written it takes no more: the article would show here and not be recorded.
    if (!m_cart) {
        ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().scanNotUsedHere());
        return;
    }
    if (isBusy()) {
        ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().scanWhilePaying());
        return;
    }
    // The article is looked up in the current active-product list and added to the cart. refresh
    // then follows from the cart's stateChanged.
    joinSale(this, m_container.activeProductsProvider()->value(), *m_cart, code);
}

void MobileMoneyScreen::confirmReceived()
{
    // Guards double recording from Enter and click. It also refuses before the payment view has
    // made a reference, since only then was an amount shown.
    if (isBusy() || m_localRef.isEmpty())
        return;
    const QString typed = m_reference->text().trimmed();
    SaleRecordingPlan plan;
    // A typed reference wins over the generated one. A blank or all-space field falls back to
    // m_localRef.
    plan.options.paymentReference = typed.isEmpty() ? m_localRef : typed;
    m_recorder->record(std::move(plan));
}

} // namespace korvi::cashier
