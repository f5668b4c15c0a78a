#pragma once

#include "core/coaching/coaching_tip.h"

#include <QDate>
#include <QList>
#include <QWidget>

class QGridLayout;
class QLabel;
class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::ui {
class AppTopBar;
}

namespace korvi::dashboard {

class CoachingSources;
class FigureCard;
class TipCard;

// "/coaching": advice drawn from the shop's own figures. Three tiles (the revenue of
// the last seven days against the seven before, the average ticket, the number of
// tips and of points to watch) over the tips of the coaching rules, two per row. It
// follows the container's live values. A value that cannot be read shows its French
// reason in place of what depends on it. The back arrow, Escape and Alt+Left leave.
// Anyone but an administrator reads "Réservé à l'administrateur" and nothing is read.
class DesktopCoachingScreen : public QWidget
{
    Q_OBJECT

public:
    DesktopCoachingScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~DesktopCoachingScreen() override;

    const QList<core::CoachingTip> &tips() const { return m_tips; }

    QLabel *adminOnlyLabel() const { return m_adminOnly; }
    ui::AppTopBar *topBar() const { return m_top; }
    FigureCard *revenueTile() const { return m_revenue; }
    FigureCard *ticketTile() const { return m_ticket; }
    FigureCard *tipsTile() const { return m_count; }
    const QList<TipCard *> &tipCards() const { return m_cards; }
    QLabel *failureLabel() const { return m_failure; }

    void leave();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildContent();
    void scheduleRebuild();
    void rebuild();
    void showTiles();
    void showTips(const QList<core::CoachingTip> &tips);

    app::AppContainer &m_container;
    app::Router &m_router;
    CoachingSources *m_sources = nullptr;
    QList<core::CoachingTip> m_tips;
    bool m_rebuildPending = false;

    QStackedLayout *m_pages = nullptr;
    QLabel *m_adminOnly = nullptr;
    ui::AppTopBar *m_top = nullptr;
    FigureCard *m_revenue = nullptr;
    FigureCard *m_ticket = nullptr;
    FigureCard *m_count = nullptr;
    QLabel *m_failure = nullptr;
    QWidget *m_tipArea = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<TipCard *> m_cards;
};

} // namespace korvi::dashboard
