/*
 * Shows the estimated tax as a collapsible card. A clickable header holds the title and either a
 * "no rate" line with a set-rate link, or a chevron. Below it, a body shows the period and year
 * amounts and a note. setAmounts and setExpanded only store state and call refresh, which derives
 * every visibility, icon, cursor and text from the stored amounts and the expanded flag. The
 * link's click is passed on as setRateRequested.
 */
#include "features/reports/report_tax_section.h"

#include "core/format/ariary.h"
#include "l10n/app_localizations.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::reports {

// The card's inner widget is created here and laid out further down through child(), after the
// header and body are filled.
ReportTaxSection::ReportTaxSection(QWidget *parent)
    : ui::AppCard(new QWidget, 16, ui::colors::white, 16, ui::colors::line, parent)
    , m_header(new QPushButton)
    , m_arrow(new ui::AppIcon(QByteArray(ui::icons::chevronDown), 18, ui::colors::bodyGrey))
    , m_setRate(new QPushButton)
    , m_body(new QWidget)
{
    setObjectName(QStringLiteral("report-tax-section"));
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();

    m_header->setObjectName(QStringLiteral("tax-section-header"));
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; }"));
    m_header->setMinimumHeight(44);
    m_noRate = ui::styledLabel(texts.reportsNoTaxRate(), ui::AppText::po(500, 12, ui::colors::mutedGrey),
                               QStringLiteral("tax-no-rate"));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(ui::styledLabel(texts.reportsTax(), ui::AppText::po(700, 14.5), QStringLiteral("tax-title")));
    titles->addWidget(m_noRate);
    m_setRate->setText(texts.reportsSetTaxRate());
    m_setRate->setObjectName(QStringLiteral("tax-set-rate"));
    m_setRate->setCursor(Qt::PointingHandCursor);
    m_setRate->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; }"));
    ui::AppText::po(700, 12.5, ui::colors::brandViolet).applyTo(m_setRate);
    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(8);
    headerRow->addLayout(titles, 1);
    headerRow->addWidget(m_setRate, 0, Qt::AlignVCenter);
    headerRow->addWidget(m_arrow, 0, Qt::AlignVCenter);
    // The arrow and the no-rate text let clicks through to the header button; the link keeps its
    // own clicks, so pressing it never toggles the body.
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget *part : {static_cast<QWidget *>(m_noRate)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_body->setObjectName(QStringLiteral("tax-section-body"));
    m_periodAmount = ui::styledLabel(QString(), ui::AppText::po(800, 18, ui::colors::brandViolet),
                                     QStringLiteral("tax-period-amount"));
    m_yearAmount = ui::styledLabel(QString(), ui::AppText::po(700, 13.5), QStringLiteral("tax-year-amount"));
    auto *bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 10, 0, 0);
    bodyColumn->setSpacing(8);
    for (const auto &[text, amount] : {std::pair{texts.reportsTaxPeriod(), m_periodAmount},
                                       std::pair{texts.reportsTaxSinceJanuary(), m_yearAmount}}) {
        auto *row = new QHBoxLayout;
        row->addWidget(ui::styledLabel(text, ui::AppText::po(500, 12.5, ui::colors::bodyGrey)), 1);
        row->addWidget(amount);
        bodyColumn->addLayout(row);
    }
    auto *note = ui::styledLabel(texts.reportsTaxNote(), ui::AppText::po(500, 11, ui::colors::faintGrey),
                                 QStringLiteral("tax-note"));
    note->setWordWrap(true);
    bodyColumn->addWidget(note);

    auto *column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_body);

    connect(m_setRate, &QAbstractButton::clicked, this, &ReportTaxSection::setRateRequested);
    // Without a period amount there is nothing to reveal, so a click on the header then does
    // nothing.
    connect(m_header, &QAbstractButton::clicked, this, [this] {
        if (m_periodTax)
            setExpanded(!m_expanded);
    });
    // The first run has no amounts and is collapsed, so the card starts in its no-rate state with
    // the body hidden.
    refresh();
}

void ReportTaxSection::setAmounts(std::optional<qint64> periodTax, std::optional<qint64> yearTax)
{
    m_periodTax = periodTax;
    m_yearTax = yearTax;
    refresh();
}

// The flag is kept even without a rate; the body appears once amounts arrive, if it was left
// expanded.
void ReportTaxSection::setExpanded(bool expanded)
{
    m_expanded = expanded;
    refresh();
}

void ReportTaxSection::refresh()
{
    // Only the period amount is tested: a year amount without a period amount still shows as no
    // rate.
    const bool hasRate = m_periodTax.has_value();
    m_noRate->setVisible(!hasRate);
    m_setRate->setVisible(!hasRate);
    m_arrow->setVisible(hasRate);
    m_arrow->setSvg(QByteArray(m_expanded ? ui::icons::chevronUp : ui::icons::chevronDown));
    m_header->setCursor(hasRate ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_body->setVisible(hasRate && m_expanded);
    // Missing amounts show as zero, and the labels are filled even while hidden.
    m_periodAmount->setText(core::Ariary::format(m_periodTax.value_or(0)));
    m_yearAmount->setText(core::Ariary::format(m_yearTax.value_or(0)));
}

} // namespace korvi::reports
