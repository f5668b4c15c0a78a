/*
 * Stacks a card's title, a hidden subtitle and the body in one column, with the body taking the
 * stretch; setSubtitle shows the subtitle only while it has text.
 */
#include "features/reports/report_card.h"

#include "ui/app_text.h"
#include "ui/elided_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace korvi::reports {

ReportCard::ReportCard(const QString &title, QWidget *body, const QString &name, QWidget *parent)
    : ui::AppCard(new QWidget, 16, ui::colors::white, 16, ui::colors::line, parent)
    , m_title(ui::styledLabel(title, ui::AppText::po(700, 14.5), name + QStringLiteral("-title")))
    , m_subtitle(new ui::ElidedLabel)
    , m_body(body)
{
    // The same name prefixes the title and subtitle object names; e.g. "x" gives "x-title" and
    // "x-subtitle".
    setObjectName(name);
    ui::AppText::po(500, 12, ui::colors::mutedGrey).applyTo(m_subtitle);
    m_subtitle->setObjectName(name + QStringLiteral("-subtitle"));
    m_subtitle->hide();
    auto *column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    column->addSpacing(8);
    // Stretch 1 gives the body all the height left after the title and subtitle.
    column->addWidget(m_body, 1);
}

void ReportCard::setSubtitle(const QString &text)
{
    m_subtitle->setText(text);
    m_subtitle->setVisible(!text.isEmpty());
}

} // namespace korvi::reports
