/*
 * Shows a customer's loyalty pass only after the shop's settings have been read. A stacked layout
 * switches among a loading page, a failure page with a retry button and, at most once, the pass
 * itself. The constructor builds the first two pages and calls watch(), which takes a settings
 * source from the container, connects its changed signal to showState() and shows the current
 * state at once. retry() drops the old source before watching again. Once the pass exists,
 * showState() returns at once, so later settings changes leave the built pass as it is.
 */
#include "features/customers/loyalty_pass_page.h"

#include "core/receipt/ticket_style.h"
#include "features/common/form_widgets.h"
#include "features/customers/customers_widgets.h"
#include "features/customers/loyalty_pass_screen.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/icon_tile_button.h"
#include "ui/loading_state.h"

#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::customers {

using namespace Qt::StringLiterals;

LoyaltyPassPage::LoyaltyPassPage(app::AppContainer &container, QString customerName, QString customerId,
                                 std::optional<QString> tierLabel, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_customerName(std::move(customerName))
    , m_customerId(std::move(customerId))
    , m_tierLabel(std::move(tierLabel))
    , m_onBack(std::move(onBack))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"loyalty-pass-page"_s);
    setFocusPolicy(Qt::StrongFocus);
    // The stacked layout owns each page added to it; the loading page is added first, so it stays
    // current until showState() picks another.
    m_pages = new QStackedLayout(this);
    m_loading = new ui::LoadingState(QString());
    m_loading->setObjectName(u"loyalty-pass-loading"_s);
    m_pages->addWidget(m_loading);

    m_failed = new QWidget;
    m_failed->setObjectName(u"loyalty-pass-failed"_s);
    auto *bar = new ui::AppTopBar(texts.loyaltyPassTitle());
    bar->setOnBack(m_onBack);
    QPushButton *retryButton =
        common::kindButton(texts.errorStateRetry(), ui::buttonKind::primary, u"loyalty-pass-retry"_s);
    connect(retryButton, &QPushButton::clicked, this, &LoyaltyPassPage::retry);
    auto *failed = new QVBoxLayout(m_failed);
    failed->setContentsMargins(0, 0, 0, 0);
    failed->addWidget(internal::topBarRow(bar));
    failed->addStretch(1);
    failed->addWidget(retryButton, 0, Qt::AlignHCenter);
    failed->addStretch(1);
    m_pages->addWidget(m_failed);
    // The pass has its own keys: these serve the failed page only (one owner per key).
    internal::addBackKeys(m_failed, m_onBack);
    watch();
}

void LoyaltyPassPage::watch()
{
    // Each call asks the container for a source; connecting to changed before calling showState()
    // means a value that arrives later still reaches the page.
    m_settings = m_container.settingsProvider();
    connect(m_settings.get(), &core::LiveSourceBase::changed, this, &LoyaltyPassPage::showState);
    showState();
}

void LoyaltyPassPage::retry()
{
    // The failed query goes with its last holder: asking again runs it anew.
    disconnect(m_settings.get(), nullptr, this, nullptr);
    m_settings.reset();
    watch();
}

void LoyaltyPassPage::showState()
{
    const core::AsyncValue<std::optional<data::Setting>> &value = m_settings->value();
    if (m_pass)
        return; // the pass shows what it was opened with
    if (value.isLoading()) {
        m_pages->setCurrentWidget(m_loading);
        return;
    }
    if (value.hasError()) {
        m_pages->setCurrentWidget(m_failed);
        // The retry button is found by the object name given to it when the failed page was built,
        // so the keyboard focus lands on it.
        m_failed->findChild<QPushButton *>(u"loyalty-pass-retry"_s)->setFocus();
        return;
    }
    const std::optional<data::Setting> &settings = value.value();
    // Without a settings row, nullopt is passed and ticketShopName chooses the name shown on the
    // pass.
    const QString shopName = core::receipt::ticketShopName(settings ? std::optional(settings->shopName) : std::nullopt);
    // The pass is built at most once: m_pass is set here, and the early return above keeps any
    // later changed signal from building another.
    m_pass = new LoyaltyPassScreen(m_container, shopName, m_customerName, m_customerId, m_tierLabel, m_onBack);
    m_pages->addWidget(m_pass);
    m_pages->setCurrentWidget(m_pass);
    m_pass->shareButton()->setFocus();
}

} // namespace korvi::customers
