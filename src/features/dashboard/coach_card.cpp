/*
 * Builds the coach card as a fixed-height, focusable widget with a column of labels: a badge, a
 * title, two clamped tip labels and a pill. Every child ignores the mouse, so clicks reach the
 * card itself, and mouseReleaseEvent() or keyPressEvent() emit clicked(). setTips() and
 * setFailure() only rewrite the two tip labels and show or hide them; shownTexts() reads back the
 * ones that are not hidden. paintEvent() draws the gradient ground, the illustration in the
 * right-hand strip that the layout's margin keeps free, and a focus ring.
 */
#include "features/dashboard/coach_card.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/clamped_label.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace korvi::dashboard {

namespace {

const QString kTipMark = QStringLiteral("💡 ");

// Returns white at the given opacity; it is used for the badge, the tips, the halo and the focus
// ring.
QColor whiteAt(qreal alpha)
{
    QColor color = ui::colors::white;
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

CoachCard::CoachCard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboard-coach"));
    setFixedHeight(cardHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();

    auto *column = new QVBoxLayout(this);
    // The right margin adds illustrationWidth, so the text never runs over the shopkeeper drawn in
    // that strip.
    column->setContentsMargins(20, 16, 20 + illustrationWidth, 16);
    column->setSpacing(4);
    column->addWidget(ui::styledLabel(texts.dashboardCoachBadge(), ui::AppText::po(800, 10.5, whiteAt(0.7), {}, 1.2)));
    QLabel *title = ui::styledLabel(texts.dashboardCoachTitle(), ui::AppText::po(700, 15, ui::colors::white));
    title->setObjectName(QStringLiteral("dashboard-coach-title"));
    column->addWidget(title);
    column->addSpacing(2);
    // Exactly two tip labels are made, each clamped to two lines; setTips() and setFailure() index
    // m_tips[0] and m_tips[1] and rely on this count.
    for (int i = 0; i < 2; ++i) {
        auto *tip = new ui::ClampedLabel(QString(), 2);
        tip->setObjectName(QStringLiteral("dashboard-coach-tip-%1").arg(i));
        ui::AppText::po(500, 12, whiteAt(0.92), 1.35).applyTo(tip);
        column->addWidget(tip);
        m_tips.append(tip);
    }
    column->addStretch(1);
    m_pill = ui::styledLabel(texts.dashboardCoachMore(), ui::AppText::po(700, 12, ui::colors::brandViolet),
                             QStringLiteral("dashboard-coach-more"));
    m_pill->setStyleSheet(QStringLiteral("QLabel { background: white; border-radius: 13px; padding: 4px 14px; }"));
    m_pill->setFixedHeight(26);
    column->addWidget(m_pill, 0, Qt::AlignLeft);
    // Only the children that exist at this point are made transparent to the mouse.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The card starts with the empty invitation until tips arrive.
    setTips({});
}

void CoachCard::setTips(const QStringList &tips)
{
    // With no tip, the first label shows the invitation without the bulb mark and the second label
    // is hidden.
    if (tips.isEmpty()) {
        m_tips[0]->setText(l10n::AppLocalizations::of().dashboardCoachEmpty());
        m_tips[0]->show();
        m_tips[1]->hide();
        return;
    }
    // Tips beyond the second are dropped; with a single tip, the second label is hidden and
    // emptied.
    for (int i = 0; i < m_tips.size(); ++i) {
        m_tips[i]->setVisible(i < tips.size());
        m_tips[i]->setText(i < tips.size() ? kTipMark + tips[i] : QString());
    }
}

void CoachCard::setFailure(const QString &reason)
{
    // The reason is shown as it is, without the bulb mark.
    m_tips[0]->setText(reason);
    m_tips[0]->show();
    m_tips[1]->hide();
}

QStringList CoachCard::shownTexts() const
{
    QStringList texts;
    for (const ui::ClampedLabel *tip : m_tips) {
        // isHidden() counts every label not explicitly hidden, even before the card itself is
        // shown, where isVisible() would report none.
        if (!tip->isHidden())
            texts.append(tip->text());
    }
    return texts;
}

void CoachCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 18, 18);
    QLinearGradient ground(rect().topLeft(), rect().bottomRight());
    ground.setColorAt(0, ui::colors::coachNight);
    ground.setColorAt(0.7, ui::colors::coachDusk);
    ground.setColorAt(1, ui::colors::brandViolet);
    painter.fillPath(shape, ground);
    // Clipping to the rounded shape keeps the illustration inside the card's corners.
    painter.setClipPath(shape);
    paintShopkeeper(painter, QRectF(width() - illustrationWidth, 0, illustrationWidth, height()));
    // The focus ring is drawn 1 px inside the edge with a radius one less, so the 2 px pen stays
    // within the clip.
    if (hasFocus()) {
        painter.setPen(QPen(whiteAt(0.8), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 17, 17);
    }
}

// A shopkeeper behind her stall, in a few white shapes.
void CoachCard::paintShopkeeper(QPainter &painter, const QRectF &area) const
{
    // save() and restore() keep the pen and brush set here from reaching the focus ring drawn
    // afterwards.
    painter.save();
    painter.setPen(Qt::NoPen);
    const qreal cx = area.center().x();
    const qreal bottom = area.bottom();
    // Halo behind her.
    painter.setBrush(whiteAt(0.08));
    painter.drawEllipse(QPointF(cx, bottom - 70), 70, 70);
    // Body and head.
    painter.setBrush(ui::colors::brandMagenta);
    painter.drawRoundedRect(QRectF(cx - 32, bottom - 86, 64, 70), 30, 30);
    painter.setBrush(ui::colors::illustrationSkin);
    painter.drawEllipse(QPointF(cx, bottom - 104), 20, 20);
    painter.setBrush(ui::colors::coachNight);
    QPainterPath hair;
    hair.moveTo(cx - 21, bottom - 104);
    hair.cubicTo(cx - 22, bottom - 132, cx + 22, bottom - 132, cx + 21, bottom - 104);
    hair.cubicTo(cx + 12, bottom - 116, cx - 12, bottom - 116, cx - 21, bottom - 104);
    painter.drawPath(hair);
    // The stall's counter with its striped awning edge.
    painter.setBrush(ui::colors::white);
    // The counter spans the strip minus 10 px on each side and covers the lower part of the body.
    painter.drawRoundedRect(QRectF(area.left() + 10, bottom - 34, area.width() - 20, 34), 6, 6);
    painter.setBrush(ui::colors::warningOrange);
    for (int i = 0; i < 4; ++i)
        painter.drawEllipse(QPointF(area.left() + 34 + i * 26, bottom - 40), 9, 9);
    painter.restore();
}

void CoachCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release inside the card counts as a click; pressing and then dragging out
    // before the release emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void CoachCard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit clicked();
        return;
    }
    // Any other key goes to QWidget's default handling.
    QWidget::keyPressEvent(event);
}

} // namespace korvi::dashboard
