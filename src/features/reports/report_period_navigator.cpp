/*
 * Builds a card row of a previous arrow, a clickable period label and a next arrow. It turns their
 * clicks into the previousRequested, labelRequested and nextRequested signals. The label sits
 * inside a flat push button, so the whole middle area is one click target. setHasNext decides
 * whether clicks on the next arrow are passed on, and setShowArrows hides or shows both arrows
 * together.
 */
#include "features/reports/report_period_navigator.h"

#include "l10n/app_localizations.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/elided_label.h"
#include "ui/icon_tile_button.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace korvi::reports {

ReportPeriodNavigator::ReportPeriodNavigator(QWidget *parent)
    : ui::AppCard(new QWidget, 6, ui::colors::white, 14, ui::colors::line, parent)
    , m_previous(new ui::IconTileButton(QByteArray(ui::icons::chevronLeft), 36, 20))
    , m_next(new ui::IconTileButton(QByteArray(ui::icons::chevronRight), 36, 20))
    , m_labelButton(new QPushButton)
    , m_label(new ui::ElidedLabel)
{
    setObjectName(QStringLiteral("report-period-navigator"));
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_previous->setObjectName(QStringLiteral("period-previous"));
    m_previous->setAccessibleName(texts.reportsPreviousPeriod());
    m_previous->setIconColor(ui::colors::selectedViolet);
    m_previous->setCursor(Qt::PointingHandCursor);
    m_next->setObjectName(QStringLiteral("period-next"));
    m_next->setAccessibleName(texts.reportsNextPeriod());
    m_labelButton->setObjectName(QStringLiteral("period-pick-date"));
    m_labelButton->setCursor(Qt::PointingHandCursor);
    // Border and background are removed so only the label shows; the 36 px minimum height matches
    // the 36 given to the arrow tiles.
    m_labelButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; min-height: 36px; }"));
    ui::AppText::po(700, 14).applyTo(m_label);
    m_label->setObjectName(QStringLiteral("period-label"));
    m_label->setAlignment(Qt::AlignCenter);
    // Lets clicks on the label fall through to the button behind it; without this the label would
    // take them and the picker would not open.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *inside = new QHBoxLayout(m_labelButton);
    inside->setContentsMargins(8, 0, 8, 0);
    inside->addWidget(m_label);

    auto *row = new QHBoxLayout(child());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_previous);
    row->addWidget(m_labelButton, 1);
    row->addWidget(m_next);
    connect(m_previous, &QAbstractButton::clicked, this, &ReportPeriodNavigator::previousRequested);
    // The next arrow is never disabled, so its clicks are filtered here by m_hasNext instead.
    connect(m_next, &QAbstractButton::clicked, this, [this] {
        if (m_hasNext)
            emit nextRequested();
    });
    connect(m_labelButton, &QAbstractButton::clicked, this, &ReportPeriodNavigator::labelRequested);
    // Overrides the member's default of true, so the next arrow starts grey and inert until the
    // screen says a next period exists.
    setHasNext(false);
}

void ReportPeriodNavigator::setLabel(const QString &label)
{
    m_label->setText(label);
    // The tooltip gives the full text when the label is cut with an ellipsis.
    m_label->setToolTip(label);
}

QString ReportPeriodNavigator::label() const
{
    return m_label->text();
}

void ReportPeriodNavigator::setHasNext(bool hasNext)
{
    m_hasNext = hasNext;
    // Grey and inert rather than disabled, so that it keeps its place and shape.
    m_next->setIconColor(hasNext ? ui::colors::selectedViolet : ui::colors::inactiveArrow);
    m_next->setCursor(hasNext ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ReportPeriodNavigator::setShowArrows(bool show)
{
    m_previous->setVisible(show);
    m_next->setVisible(show);
}

} // namespace korvi::reports
