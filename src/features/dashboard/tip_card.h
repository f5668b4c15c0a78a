#pragma once

#include "core/coaching/coaching_tip.h"

#include <QWidget>

class QLabel;

namespace korvi::dashboard {

// One coaching tip: a white card with a stripe down its left edge in the tone's colour
// (the brand gradient for an idea), the tone's emoji in a tinted square, its label in
// capitals ("BRAVO", "À SURVEILLER", "IDÉE") and the tip's sentence.
class TipCard : public QWidget
{
    Q_OBJECT

public:
    TipCard(const core::CoachingTip &tip, const QString &text, QWidget *parent = nullptr);

    core::CoachingTone tone() const { return m_tone; }
    QLabel *toneLabel() const { return m_toneLabel; }
    QLabel *textLabel() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    core::CoachingTone m_tone;
    QLabel *m_toneLabel;
    QLabel *m_text;
};

// The colour of a tone's stripe and label, the tint behind its emoji, its emoji and label.
struct ToneLook
{
    QColor color;
    QColor tint;
    QString emoji;
    QString label;
};
ToneLook toneLook(core::CoachingTone tone);

} // namespace korvi::dashboard
