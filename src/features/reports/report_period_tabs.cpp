/*
 * Builds a row of five checkable buttons, one per report tab, all sharing one style sheet, and
 * reports clicks as tabClicked with the tab. The checked state is driven only by setCurrent. A
 * click restores the check of the stored current tab and leaves any change to whoever handles the
 * signal. setCurrent and button map a tab to a button by its integer value, so the buttons must be
 * appended in the order of those values.
 */
#include "features/reports/report_period_tabs.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace korvi::reports {

namespace {

QString tabSheet()
{
    // The arguments are: %1 the border, %2 the white background and checked text, %3 the body grey
    // text, %4 the hover violet, and %5 to %6 the gradient of the checked tab. Only the first and
    // last buttons, picked by object name, get rounded outer corners.
    return QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 0; background: %2; color: %3;"
                          " padding: 0 16px; min-height: 38px; }"
                          "QPushButton:hover { background: %4; }"
                          "QPushButton:checked { border-color: transparent; color: %2;"
                          " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %5, stop:1 %6); }"
                          "QPushButton#reports-tab-day { border-top-left-radius: 12px; border-bottom-left-radius: 12px; }"
                          "QPushButton#reports-tab-custom { border-top-right-radius: 12px;"
                          " border-bottom-right-radius: 12px; }")
        .arg(ui::colors::line.name(), ui::colors::white.name(), ui::colors::bodyGrey.name(),
             ui::colors::lightViolet.name(), ui::colors::brandViolet.name(), ui::colors::brandMagenta.name());
}

} // namespace

ReportPeriodTabs::ReportPeriodTabs(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("reports-period-tabs"));
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const std::pair<core::ReportsTab, std::pair<QString, const char *>> tabs[] = {
        {core::ReportsTab::day, {texts.reportsTabDay(), "reports-tab-day"}},
        {core::ReportsTab::week, {texts.reportsTabWeek(), "reports-tab-week"}},
        {core::ReportsTab::month, {texts.reportsTabMonth(), "reports-tab-month"}},
        {core::ReportsTab::year, {texts.reportsTabYear(), "reports-tab-year"}},
        {core::ReportsTab::custom, {texts.reportsTabCustom(), "reports-tab-custom"}},
    };
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QString sheet = tabSheet();
    for (const auto &[tab, look] : tabs) {
        auto *button = new QPushButton(look.first);
        button->setObjectName(QString::fromLatin1(look.second));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(sheet);
        button->setFont(ui::AppText::po(600, 13).font);
        // The tab is captured by value through an init capture, so each button keeps its own tab
        // after the loop ends.
        connect(button, &QPushButton::clicked, this, [this, tab = tab] {
            // The screen decides which tab is current: a click alone checks nothing.
            setCurrent(m_current);
            emit tabClicked(tab);
        });
        row->addWidget(button);
        m_buttons.append(button);
    }
}

void ReportPeriodTabs::setCurrent(core::ReportsTab tab)
{
    m_current = tab;
    // At most one button ends up checked, the one at the tab's index; all others are unchecked
    // even if the click had just checked them.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == int(tab));
}

} // namespace korvi::reports
