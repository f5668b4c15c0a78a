#include "app/root/pallimora_app.h"

#include "app/root/set_aside_notices.h"
#include "app/root/splash_screen.h"
#include "core/error/coded_error.h"
#include "l10n/app_localizations.h"
#include "l10n/user_message.h"
#include "ui/app_colors.h"
#include "ui/error_state.h"
#include "runtime/router/go_router_provider.h"
#include "app/routes/route_table_builder.h"
#include "features/cashier/cashier_screens.h"
#include "app/routes/shell_setup.h"

#include <QEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QStackedLayout>

Q_LOGGING_CATEGORY(lcStartup, "korvi.startup", QtWarningMsg)

namespace korvi::app {

namespace {

template<class T>
bool isLoading(const AsyncEntry<T> &entry)
{
    return entry.value().isLoading() || entry.isComputing();
}

} // namespace

PallimoraApp::PallimoraApp(AppContainer &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_stack(new QStackedLayout(this))
    , m_splash(new SplashScreen(this))
    , m_setAsideNotices(new SetAsideNotices(this, container.setAsideNoticeStoreProvider()))
{
    setObjectName(QStringLiteral("PallimoraApp"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_splash);

    // The first watch starts each step; they run side by side (the first-run check and
    // the parked sales wait for the account boot inside themselves).
    m_accountBoot = m_container.accountBootProvider();
    m_firstRun = m_container.firstRunProvider();
    m_parkedSalesBoot = common::parkedSalesBootProvider(m_container);
    for (core::LiveSourceBase *step : std::initializer_list<core::LiveSourceBase *>{
             m_accountBoot.get(), m_firstRun.get(), m_parkedSalesBoot.get()})
        connect(step, &core::LiveSourceBase::changed, this, &PallimoraApp::rebuild);
    rebuild();
}

bool PallimoraApp::anyBootStepLoading() const
{
    return isLoading(*m_accountBoot) || isLoading(*m_firstRun) || isLoading(*m_parkedSalesBoot);
}

void PallimoraApp::rebuild()
{
    const Phase phase = anyBootStepLoading() ? Phase::Booting : Phase::Running;
    if (phase == Phase::Running) {
        if (const std::exception_ptr refusal = shopFileRefusal()) {
            showRefusal(refusal);
        } else {
            if (!m_routed)
                startServices();
            else
                goRouterProvider(m_container).refresh(); // the first-run check may have changed
            m_stack->setCurrentWidget(m_routed);
        }
        // Once the page under it is in place, so that the card's shade covers it.
        m_setAsideNotices->showPending();
    } else {
        m_stack->setCurrentWidget(m_splash);
    }
    if (phase != m_phase) {
        m_phase = phase;
        emit phaseChanged();
    }
}

void PallimoraApp::startServices()
{
    // Made on the first build after the boot, each once: creating the synchronisation
    // controller starts its schedule.
    m_container.syncControllerProvider();
    m_photoMigration = m_container.photoMigrationProvider();
    m_dailyTipsRefresh = m_container.dailyTipsRefreshProvider();

    Router &router = goRouterProvider(m_container);
    router.setRoutes(buildRouteTable());
    installShell(router, m_container);
    m_routed = router.view();
    m_routed->installEventFilter(this);
    m_stack->addWidget(m_routed);
    router.start();
}

std::exception_ptr PallimoraApp::shopFileRefusal() const
{
    const std::exception_ptr error = m_firstRun->value().error();
    if (!error)
        return nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const core::CodedError &coded) {
        if (coded.code() == core::ErrorCode::shopFileForeign || coded.code() == core::ErrorCode::shopUpgradeFailed)
            return error;
    } catch (...) {
    }
    return nullptr;
}

void PallimoraApp::showRefusal(std::exception_ptr refusal)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    if (!m_refusal) {
        // Looking again needs only the first-run check: the database tries the file anew
        // at each statement, and a file put elsewhere (or an upgrade that can now be
        // written) meanwhile leaves the way free.
        m_refusal = new ui::ErrorState(QString(), QString(), texts.errorStateRetry(),
                                       [this] { m_firstRun->invalidate(); }, this);
        m_refusal->setObjectName(QStringLiteral("shopFileRefusal"));
        m_refusal->setAutoFillBackground(true);
        QPalette background = m_refusal->palette();
        background.setColor(QPalette::Window, ui::colors::pageBackground);
        m_refusal->setPalette(background);
        m_refusal->messageLabel()->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_stack->addWidget(m_refusal);
    }
    bool notUpgraded = false;
    try {
        std::rethrow_exception(refusal);
    } catch (const core::CodedError &coded) {
        notUpgraded = coded.code() == core::ErrorCode::shopUpgradeFailed;
    } catch (...) {
    }
    m_refusal->titleLabel()->setText(notUpgraded ? texts.shopUpgradeFailedTitle() : texts.shopFileForeignTitle());
    m_refusal->messageLabel()->setText(l10n::userMessage(refusal));
    m_stack->setCurrentWidget(m_refusal);
}

bool PallimoraApp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_routed && event->type() == QEvent::Paint && !m_firstScreenSeen) {
        m_firstScreenSeen = true;
        qCInfo(lcStartup).noquote() << "first screen shown:" << goRouterProvider(m_container).location();
        emit firstScreenShown();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace korvi::app
