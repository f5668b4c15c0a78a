/*
 * Shows the coaching page: three summary tiles over a two-column grid of tip cards built by the
 * coaching rules. A CoachingSources object, made on the first administrator rebuild, holds the
 * live values. Its changed signal, auth changes and each show all go through scheduleRebuild,
 * which queues a single rebuild. Each rebuild re-checks the role, points the sources at the
 * clock's day, then fills the tiles, the failure label and the tips. The stacked layout's page 0
 * is the admin-only notice and page 1 the content, an order that rebuild relies on.
 */
#include "features/dashboard/desktop_coaching_screen.h"

#include "core/coaching/coaching_rules.h"
#include "core/format/ariary.h"
#include "features/dashboard/coaching_sources.h"
#include "features/dashboard/coaching_tip_text.h"
#include "features/dashboard/dashboard_figures.h"
#include "features/dashboard/figure_card.h"
#include "features/dashboard/live_reading.h"
#include "features/dashboard/tip_card.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_top_bar.h"
#include "ui/icon_tile_button.h"
#include "ui/slim_scroll_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace korvi::dashboard {

namespace {

using namespace Qt::StringLiterals;

// Used for both the horizontal and the vertical gap between tip cards.
constexpr int kTipGap = 12;

} // namespace

DesktopCoachingScreen::DesktopCoachingScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
{
    setObjectName(u"DesktopCoachingScreen"_s);
    // The admin-only label must be added first and the content second, because rebuild selects
    // page 1 for administrators and page 0 for everyone else.
    m_pages = new QStackedLayout(this);
    m_adminOnly = ui::styledLabel(l10n::AppLocalizations::of().adminOnly(), ui::AppText::po(600, 15, ui::colors::mutedGrey),
                                  u"coaching-admin-only"_s);
    m_adminOnly->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(m_adminOnly);
    m_pages->addWidget(buildContent());
    // Escape and Alt+Left come with the top bar's back arrow, like on every pushed
    // page: they answer wherever the focus stands in the window.
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this,
            &DesktopCoachingScreen::scheduleRebuild);
    // The first rebuild runs at once, so the right page is set before the screen is first shown.
    rebuild();
}

DesktopCoachingScreen::~DesktopCoachingScreen() = default;

QWidget *DesktopCoachingScreen::buildContent()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_top = new ui::AppTopBar(texts.coachingTitle(), texts.coachingSubtitle());
    // The back arrow leaves the same way as leave(): it pops, or goes home.
    m_top->setOnBack([this] { leave(); });
    m_top->backButton()->setObjectName(u"coaching-back"_s);

    m_revenue = new FigureCard(texts.coachingWeekRevenue());
    m_revenue->setObjectName(u"coaching-tile-revenue"_s);
    m_ticket = new FigureCard(texts.coachingAverageTicket());
    m_ticket->setObjectName(u"coaching-tile-ticket"_s);
    m_count = new FigureCard(texts.coachingTipsCount());
    m_count->setObjectName(u"coaching-tile-tips"_s);
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(14);
    // An equal stretch gives the three tiles the same width.
    for (FigureCard *tile : {m_revenue, m_ticket, m_count})
        tiles->addWidget(tile, 1);

    m_failure = ui::styledLabel(QString(), ui::AppText::po(600, 14, ui::colors::dangerRed), u"coaching-failure"_s);
    m_failure->setWordWrap(true);
    // Hidden until a rebuild finds a value that failed.
    m_failure->hide();

    m_tipArea = new QWidget;
    m_grid = new QGridLayout(m_tipArea);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(kTipGap);
    m_grid->setVerticalSpacing(kTipGap);
    // An equal stretch on both columns splits the tips into two columns of the same width.
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 1);
    auto *tipColumn = new QWidget;
    auto *tipLayout = new QVBoxLayout(tipColumn);
    tipLayout->setContentsMargins(0, 0, 0, 0);
    tipLayout->addWidget(m_failure);
    tipLayout->addWidget(m_tipArea);
    tipLayout->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"coaching-tips"_s);
    scroll->setWidget(tipColumn);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    ui::useSlimScrollBar(scroll);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    column->addWidget(m_top);
    column->addLayout(tiles);
    column->addWidget(scroll, 1);
    return content;
}

void DesktopCoachingScreen::leave()
{
    // With a page below this one, the router pops back to it. When this is the only page, it goes
    // to the home section instead.
    if (m_router.depth() > 1)
        m_router.pop();
    else
        m_router.go(u"/home"_s);
}

void DesktopCoachingScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing again re-reads the day from the clock, in case it turned while the screen was
    // hidden.
    scheduleRebuild();
}

void DesktopCoachingScreen::scheduleRebuild()
{
    // Signals in one pass collapse into a single queued rebuild. The flag is cleared at the start
    // of rebuild, so a change during a rebuild queues another.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QMetaObject::invokeMethod(this, &DesktopCoachingScreen::rebuild, Qt::QueuedConnection);
}

void DesktopCoachingScreen::rebuild()
{
    m_rebuildPending = false;
    const bool admin = m_container.authControllerProvider().state().isAdmin();
    m_pages->setCurrentIndex(admin ? 1 : 0);
    // Non-administrators stop here, before any source is created, so nothing is read for them.
    if (!admin)
        return;
    // The sources are created once, parented to the screen, and reused across days.
    if (!m_sources) {
        m_sources = new CoachingSources(m_container, this);
        connect(m_sources, &CoachingSources::changed, this, &DesktopCoachingScreen::scheduleRebuild);
    }
    const QDateTime now = m_container.clockProvider()();
    // Returns without change when the sources already hold this day, so repeated rebuilds keep the
    // same values.
    m_sources->watch(now.date());
    showTiles();
    const std::optional<QString> failed = m_sources->failure();
    m_failure->setVisible(failed.has_value());
    m_failure->setText(failed.value_or(QString()));
    // Tips made from figures that could not be read would mislead: none then.
    showTips(failed ? QList<core::CoachingTip>() : core::buildCoachingTips(coachingInput(m_sources->facts(), now)));
}

void DesktopCoachingScreen::showTiles()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // valueOr gives a default summary when a value cannot be read. The failure checks below decide
    // whether the value is shown at all.
    const data::PeriodSummary week = valueOr(m_sources->week());
    const data::PeriodSummary previous = valueOr(m_sources->previousWeek());
    // The revenue tile needs both weeks for its delta, while the ticket tile below needs only the
    // current week. A failure of the previous week alone therefore still leaves the ticket tile
    // filled.
    if (const auto failed = failureOf(m_sources->week(), m_sources->previousWeek())) {
        m_revenue->setFailure(*failed);
    } else {
        m_revenue->setValue(core::Ariary::format(week.revenue));
        m_revenue->setDelta(deltaPct(week.revenue, previous.revenue), texts.coachingVsLastWeek());
    }
    if (const auto failed = failureOf(m_sources->week())) {
        m_ticket->setFailure(*failed);
    } else {
        m_ticket->setValue(core::Ariary::format(averageTicket(week.revenue, week.salesCount)));
        m_ticket->setNote(texts.coachingTicketSales(week.salesCount), ui::colors::mutedGrey);
    }
}

void DesktopCoachingScreen::showTips(const QList<core::CoachingTip> &tips)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // Any failed source puts its reason on the count tile, matching the empty tip list that
    // rebuild passes in that case.
    if (const std::optional<QString> failed = m_sources->failure()) {
        m_count->setFailure(*failed);
    } else {
        const auto warn = std::count_if(tips.begin(), tips.end(),
                                        [](const core::CoachingTip &tip) { return tip.tone == core::CoachingTone::warn; });
        m_count->setValue(QString::number(tips.size()));
        if (warn == 0)
            m_count->setNote(texts.coachingNothingToWatch(), ui::colors::successText);
        else
            m_count->setNote(texts.coachingWatchCount(warn), ui::colors::watchOrange);
    }
    // When the tips are identical and every card exists, the existing widgets are kept, so a
    // rebuild that changes nothing does not recreate them.
    if (tips == m_tips && m_cards.size() == tips.size())
        return;
    m_tips = tips;
    for (TipCard *card : std::as_const(m_cards))
        delete card;
    m_cards.clear();
    for (qsizetype i = 0; i < tips.size(); ++i) {
        auto *card = new TipCard(tips[i], coachingTipText(tips[i]));
        card->setObjectName(u"coaching-tip-%1"_s.arg(i));
        // Tips fill the grid row by row, two per row. Tip 3 goes to row 1, column 1, and tip 4 to
        // row 2, column 0.
        m_grid->addWidget(card, int(i / 2), int(i % 2));
        m_cards.append(card);
    }
}

} // namespace korvi::dashboard
