/*
 * A rounded white card that shows a caption, a large figure whose colour follows a tone, and a
 * note line under it. The constructor stacks the three labels in a column and then calls setFigure
 * with "0", an empty note and the neutral tone, so a new card is never blank. paintEvent draws
 * only the frame behind the child labels.
 */
#include "features/stock/desktop/stock_key_figure_card.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/elided_label.h"

#include <QPainter>
#include <QVBoxLayout>

namespace korvi::stock {

namespace {

QColor toneColor(StockKeyFigureCard::Tone tone)
{
    // Neutral falls through to the ink colour below, as does any value outside the three cases.
    switch (tone) {
    case StockKeyFigureCard::Tone::good: return ui::colors::successText;
    case StockKeyFigureCard::Tone::warn: return ui::colors::warningOrange;
    case StockKeyFigureCard::Tone::neutral: break;
    }
    return ui::colors::ink;
}

} // namespace

StockKeyFigureCard::StockKeyFigureCard(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_figure(new QLabel)
    , m_note(new ui::ElidedLabel)
{
    auto *caption = new ui::ElidedLabel(label);
    ui::AppText::po(600, 12.5, ui::colors::mutedGrey).applyTo(caption);
    ui::AppText::po(500, 12, ui::colors::mutedGrey).applyTo(m_note);
    m_figure->setObjectName(QStringLiteral("figure"));
    m_note->setObjectName(QStringLiteral("note"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(4);
    column->addWidget(caption);
    column->addWidget(m_figure);
    column->addWidget(m_note);
    setFigure(QStringLiteral("0"), QString(), Tone::neutral);
}

void StockKeyFigureCard::setFigure(const QString &figure, const QString &note, Tone tone)
{
    m_tone = tone;
    m_figure->setText(figure);
    // The style is applied again on each call because its colour depends on the tone passed in.
    ui::AppText::po(800, 24, toneColor(tone)).applyTo(m_figure);
    m_note->setText(note.isEmpty() ? QStringLiteral("—") : note);
}

void StockKeyFigureCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui::colors::line, 1));
    painter.setBrush(ui::colors::white);
    // The half-pixel inset puts the one-pixel pen on whole pixels, so the border is not clipped at
    // the widget's edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

} // namespace korvi::stock
