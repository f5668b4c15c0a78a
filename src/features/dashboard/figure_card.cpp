/*
 * A key-figure card: a muted label, a bold value and one line beneath made of an arrow icon and a
 * label. Each setter that touches that line goes through showLine, so each call fully replaces the
 * text, colour, tooltip and arrow an earlier one left.
 */
#include "features/dashboard/figure_card.h"

#include "features/dashboard/dashboard_icons.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_text.h"
#include "ui/elided_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace korvi::dashboard {

namespace {

// Builds a label already carrying the given text style, since the card's three lines differ only
// in style.
ui::ElidedLabel *lineLabel(const ui::TextStyle &style)
{
    auto *label = new ui::ElidedLabel;
    style.applyTo(label);
    return label;
}

} // namespace

FigureCard::FigureCard(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_label(lineLabel(ui::AppText::po(600, 12.5, ui::colors::mutedGrey)))
    , m_value(lineLabel(ui::AppText::po(800, 22)))
    , m_arrowIcon(new ui::AppIcon(QByteArray(icons::arrowUp), 14, ui::colors::successText))
    , m_line(lineLabel(ui::AppText::po(600, 12, ui::colors::faintGrey)))
{
    m_label->setText(label);
    m_value->setText(QStringLiteral("—"));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_label);
    column->addWidget(m_value);
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(m_arrowIcon);
    line->addWidget(m_line, 1);
    column->addLayout(line);
    auto *card = new ui::AppCard(body, 16, ui::colors::white, 16);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    // Starts the line as a grey "—" with no arrow, which hides the up arrow the icon was built
    // with.
    showLine(QStringLiteral("—"), ui::colors::faintGrey, 0);
}

void FigureCard::setValue(const QString &value)
{
    m_value->setText(value);
}

void FigureCard::setDelta(std::optional<qint64> delta, const QString &comparison)
{
    if (!delta) {
        showLine(QStringLiteral("—"), ui::colors::faintGrey, 0);
        return;
    }
    // Zero counts as up, so a delta of 0 shows green with an up arrow.
    const bool up = *delta >= 0;
    // The magnitude is passed and the sign is carried by colour and arrow, so -12 shows as 12 in
    // red with a down arrow.
    showLine(l10n::AppLocalizations::of().dashboardDelta(up ? *delta : -*delta, comparison),
             up ? ui::colors::successText : ui::colors::dangerRed, up ? 1 : -1);
}

void FigureCard::setNote(const QString &note, QColor color)
{
    showLine(note, color, 0);
}

void FigureCard::setFailure(const QString &reason)
{
    m_value->setText(QStringLiteral("—"));
    showLine(reason, ui::colors::dangerRed, 0);
    // Set after showLine, which clears the tooltip; in the other order the reason would not be on
    // hover.
    m_line->setToolTip(reason);
}

void FigureCard::showLine(const QString &text, QColor color, int arrow)
{
    m_line->setText(text);
    // Clears any tooltip left by setFailure so it does not outlive the reason it explained.
    m_line->setToolTip(QString());
    m_lineColor = color;
    ui::TextStyle style = ui::AppText::po(600, 12, color);
    style.applyTo(m_line);
    m_arrow = arrow;
    // The icon's image and colour are replaced only when it is shown, so a hidden arrow keeps its
    // last image.
    m_arrowIcon->setVisible(arrow != 0);
    if (arrow != 0) {
        m_arrowIcon->setSvg(QByteArray(arrow > 0 ? icons::arrowUp : icons::arrowDown));
        m_arrowIcon->setColor(color);
    }
}

QLabel *FigureCard::labelLabel() const
{
    return m_label;
}

QString FigureCard::valueText() const
{
    return m_value->text();
}

QString FigureCard::lineText() const
{
    return m_line->text();
}

} // namespace korvi::dashboard
