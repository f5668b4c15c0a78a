#pragma once

#include "runtime/container/app_container.h"
#include "core/sale/parked_cart.h"

#include <QWidget>
#include <exception>
#include <memory>

class QStackedLayout;

namespace korvi::ui {
class ErrorState;
}

namespace korvi::app {

class SetAsideNotices;
class SplashScreen;

// The root view of the program. It starts the three boot steps (the account boot, the
// first-run check and the parked sales of the till) and shows the splash screen while
// any of them is loading, again whenever one of them is computed anew (the first-run
// check after a shop switch). Once each has a value or an error (a failed step does
// not block), it starts the synchronisation controller, the photo migration and the
// tips refresh once, and shows the router's view, started at its first location.
//
// Two things about the shop's file come before any screen of the router. When the
// first-run check found another program's database at the shop's path, or a shop of an
// earlier version that could not be upgraded, the view says so, naming the file, in
// place of the router's view (the set-up screen would offer to create a shop that
// cannot be written), with a button that looks again. And each time
// the steps are done (at the start, after a shop switch), it shows over whatever is
// there the notices of shops set aside that the user has not yet seen.
class PallimoraApp : public QWidget
{
    Q_OBJECT

public:
    enum class Phase { Booting, Running };

    // The router's view becomes this view's child, and goes with it.
    explicit PallimoraApp(AppContainer &container, QWidget *parent = nullptr);

    Phase phase() const { return m_phase; }
    SplashScreen *splash() const { return m_splash; }
    SetAsideNotices *setAsideNotices() const { return m_setAsideNotices; }

signals:
    void phaseChanged();
    // The routed application was painted for the first time.
    void firstScreenShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    bool anyBootStepLoading() const;
    void startServices();
    std::exception_ptr shopFileRefusal() const;
    void showRefusal(std::exception_ptr refusal);

    AppContainer &m_container;
    std::shared_ptr<AsyncEntry<Done>> m_accountBoot;
    std::shared_ptr<AsyncEntry<bool>> m_firstRun;
    std::shared_ptr<AsyncEntry<QList<core::ParkedCart>>> m_parkedSalesBoot;
    std::shared_ptr<AsyncEntry<int>> m_photoMigration;
    std::shared_ptr<AsyncEntry<Done>> m_dailyTipsRefresh;
    QStackedLayout *m_stack;
    SplashScreen *m_splash;
    QWidget *m_routed = nullptr;
    ui::ErrorState *m_refusal = nullptr;
    SetAsideNotices *m_setAsideNotices;
    Phase m_phase = Phase::Booting;
    bool m_firstScreenSeen = false;
};

} // namespace korvi::app
