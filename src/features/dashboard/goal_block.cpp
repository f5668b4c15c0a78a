/*
 * Shows the day's goal as labels for collected over goal, the percentage and the remainder or
 * reached text, plus a progress bar the block paints itself. setGoal stores the progress and
 * paintEvent reads it to draw the bar over a plain child widget.
 */
#include "features/dashboard/goal_block.h"

#include "core/format/ariary.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_gradients.h"
#include "ui/app_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace korvi::dashboard {

namespace {

constexpr int kGoalBarHeight = 9;

} // namespace

GoalBlock::GoalBlock(QWidget *parent)
    : QWidget(parent)
    , m_amounts(ui::styledLabel(QString(), ui::AppText::po(700, 15), QStringLiteral("dashboard-goal-amounts")))
    , m_percent(ui::styledLabel(QString(), ui::AppText::po(800, 15, ui::colors::brandViolet),
                                QStringLiteral("dashboard-goal-percent")))
    , m_bar(new QWidget)
    , m_remainder(ui::styledLabel(QString(), ui::AppText::po(600, 12.5, ui::colors::mutedGrey),
                                  QStringLiteral("dashboard-goal-remainder")))
{
    // m_bar draws nothing; it only holds the bar's place in the layout, and paintEvent paints over
    // its geometry.
    m_bar->setFixedHeight(kGoalBarHeight);
    auto *top = new QHBoxLayout;
    top->addWidget(m_amounts, 1);
    top->addWidget(m_percent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(top);
    column->addWidget(m_bar);
    column->addWidget(m_remainder);
}

void GoalBlock::setGoal(qint64 collected, const DailyGoal &goal)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_amounts->setText(core::Ariary::format(collected) + QStringLiteral(" / ") + core::Ariary::format(goal.goal));
    m_percent->setText(QString::number(goal.percent()) + QLatin1Char('%'));
    const bool reached = goal.reached();
    m_remainder->setText(reached ? texts.dashboardGoalReached()
                                 : texts.dashboardGoalRemaining(core::Ariary::format(goal.remaining)));
    ui::AppText::po(600, 12.5, reached ? ui::colors::successText : ui::colors::mutedGrey).applyTo(m_remainder);
    // Repaints only when the progress actually changes.
    if (m_progress != goal.progress) {
        m_progress = goal.progress;
        update();
    }
}

void GoalBlock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = m_bar->geometry();
    const qreal radius = track.height() / 2;
    QPainterPath ground;
    ground.addRoundedRect(track, radius, radius);
    painter.fillPath(ground, ui::colors::lightViolet);
    // With no progress only the pale track is drawn.
    if (m_progress <= 0)
        return;
    // The filled part is never narrower than the bar is high, so a little progress still shows as
    // a round dot: on a 300-wide track, 0.01 gives 3, raised to 9.
    const QRectF done(track.topLeft(), QSizeF(std::max(track.height(), track.width() * m_progress), track.height()));
    QPainterPath bar;
    bar.addRoundedRect(done, radius, radius);
    // The gradient spans the whole track, not just the filled part, so its colours sit by position
    // along the bar.
    painter.fillPath(bar, ui::brandGradient(track));
}

} // namespace korvi::dashboard
