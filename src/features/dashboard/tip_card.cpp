/*
 * Draws one coaching tip as a card. toneLook maps a tone to its stripe and label colour, the tint
 * behind the emoji, the emoji and the localized label. The constructor lays out the emoji square
 * beside a column holding the capitalized label and the wrapped sentence. paintEvent fills the
 * white rounded shape, paints the left stripe and then outlines the card. The tone is kept in
 * m_tone so paintEvent can look up the same colour the label was given.
 */
#include "features/dashboard/tip_card.h"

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

// Stripe width in pixels. The row's left margin adds it so the content clears the stripe.
constexpr qreal kStripe = 3.5;
constexpr qreal kRadius = 14;

} // namespace

ToneLook toneLook(core::CoachingTone tone)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    switch (tone) {
    case core::CoachingTone::good:
        return {ui::colors::successText, ui::colors::goodTint, QStringLiteral("🎉"), texts.coachingToneGood()};
    case core::CoachingTone::warn:
        return {ui::colors::watchOrange, ui::colors::watchTint, QStringLiteral("\u26A0\uFE0F"),
                texts.coachingToneWarn()};
    // The info tone leaves the switch and takes the return below. Any value not listed there takes
    // it too.
    case core::CoachingTone::info:
        break;
    }
    return {ui::colors::selectedViolet, ui::colors::paleViolet, QStringLiteral("💡"), texts.coachingToneInfo()};
}

TipCard::TipCard(const core::CoachingTip &tip, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_tone(tip.tone)
{
    const ToneLook look = toneLook(tip.tone);
    auto *emoji = ui::styledLabel(look.emoji, ui::AppText::po(500, 16));
    emoji->setAlignment(Qt::AlignCenter);
    emoji->setFixedSize(36, 36);
    // name() gives the tint as a #rrggbb string, which goes into the style sheet.
    emoji->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 10px; }").arg(look.tint.name()));
    m_toneLabel = ui::styledLabel(look.label.toUpper(), ui::AppText::po(800, 10.5, look.color, {}, 0.8),
                                  QStringLiteral("tip-tone"));
    m_text = ui::styledLabel(text, ui::AppText::po(500, 13, ui::colors::ink, 1.4), QStringLiteral("tip-text"));
    m_text->setWordWrap(true);

    auto *words = new QVBoxLayout;
    words->setSpacing(4);
    words->addWidget(m_toneLabel);
    words->addWidget(m_text);
    words->addStretch(1);
    auto *row = new QHBoxLayout(this);
    // int(kStripe) drops the fraction, so the left margin is 3 + 14 = 17.
    row->setContentsMargins(int(kStripe) + 14, 14, 16, 14);
    row->setSpacing(12);
    row->addWidget(emoji, 0, Qt::AlignTop);
    row->addLayout(words, 1);
}

void TipCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in from every edge, so the 1 px outline drawn at the end falls on whole pixels
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(shape, ui::colors::white);
    // The clip to the rounded shape trims the stripe's square corners. restore() comes before the
    // outline so the border itself is not clipped.
    painter.save();
    painter.setClipPath(shape);
    const QRectF stripe(box.left(), box.top(), kStripe, box.height());
    if (m_tone == core::CoachingTone::info) {
        // The brand gradient is made vertical by moving its ends to the top and bottom of the
        // stripe's left edge.
        QLinearGradient gradient = ui::brandGradient(stripe);
        gradient.setStart(stripe.topLeft());
        gradient.setFinalStop(stripe.bottomLeft());
        painter.fillRect(stripe, gradient);
    } else {
        painter.fillRect(stripe, toneLook(m_tone).color);
    }
    painter.restore();
    // The outline is drawn last so it lies over the stripe's edge.
    painter.setPen(QPen(ui::colors::line, 1));
    painter.drawPath(shape);
}

} // namespace korvi::dashboard
