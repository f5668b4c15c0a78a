/*
 * Draws a white rounded card with a caption, a large figure and a smaller note stacked in a
 * column. setFigure sets both value labels and restyles them on every call, so their colours can
 * change with each figure. The constructor starts the card at "0" with an empty, muted note.
 */
#include "features/expenses/expense_figure_card.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/elided_label.h"

#include <QPainter>
#include <QVBoxLayout>

namespace korvi::expenses {

ExpenseFigureCard::ExpenseFigureCard(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_figure(new ui::ElidedLabel)
    , m_note(new ui::ElidedLabel)
{
    auto *caption = new ui::ElidedLabel(title);
    ui::AppText::po(600, 12.5, ui::colors::mutedGrey).applyTo(caption);
    m_figure->setObjectName(QStringLiteral("figure"));
    m_note->setObjectName(QStringLiteral("note"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(4);
    column->addWidget(caption);
    column->addWidget(m_figure);
    column->addWidget(m_note);
    // The initial figure is "0" in ink with no note, until the owner sets real values.
    setFigure(QStringLiteral("0"), ui::colors::ink, QString(), ui::colors::mutedGrey);
}

void ExpenseFigureCard::setFigure(const QString &figure, const QColor &figureColor, const QString &note,
                                  const QColor &noteColor)
{
    m_figure->setText(figure);
    // The style is applied on every call because the colour comes from the caller each time.
    ui::AppText::po(800, 24, figureColor).applyTo(m_figure);
    m_note->setText(note);
    ui::AppText::po(600, 12, noteColor).applyTo(m_note);
}

void ExpenseFigureCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui::colors::line, 1));
    painter.setBrush(ui::colors::white);
    // Insetting by half a pixel puts the 1 px border on the pixel grid, so it is not clipped at
    // the widget's edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

} // namespace korvi::expenses
