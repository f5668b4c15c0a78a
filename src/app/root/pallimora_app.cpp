#include "app/root/pallimora_app.h"

#include "app/root/splash_screen.h"
#include "runtime/router/go_router_provider.h"
#include "app/routes/route_table_builder.h"
#include "features/cashier/cashier_screens.h"
#include "app/routes/shell_setup.h"

#include <QEvent>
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
        if (!m_routed)
            startServices();
        else
            goRouterProvider(m_container).refresh(); // the first-run check may have changed
        m_stack->setCurrentWidget(m_routed);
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
