/*
 * Builds the copies stepper as two square flat buttons around a centred number, laid out in a row
 * with no margins inside a rounded white box that paintEvent draws. The constructor fixes the
 * bounds and clamps the starting value. Each button click asks setValue for one step up or down,
 * and setValue clamps again and emits valueChanged only when the shown number really changes.
 */
#include "features/products/label/copies_stepper.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace korvi::products {

namespace {

// The side of each step button and also the widget's fixed height, so the buttons fill the box
// from top to bottom.
constexpr int kSide = 44;

QPushButton *stepButton(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setFixedSize(kSide, kSide);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Without this, a button in a dialog could become the default and be pressed by Enter.
    button->setAutoDefault(false);
    button->setStyleSheet(ui::colors::css(QStringLiteral("QPushButton { border: none; background: transparent; }"
                                                         "QPushButton:pressed { background: $paleViolet; }")));
    ui::AppText::po(700, 20).applyTo(button);
    return button;
}

} // namespace

CopiesStepper::CopiesStepper(int minimum, int maximum, int value, QWidget *parent)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(qMax(minimum, maximum))
    , m_value(qBound(m_minimum, value, m_maximum))
    , m_minus(stepButton(QStringLiteral("–")))
    , m_number(new QLabel(QString::number(m_value)))
    , m_plus(stepButton(QStringLiteral("+")))
{
    setFixedHeight(kSide);
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setMinimumWidth(40);
    ui::AppText::po(800, 16).applyTo(m_number);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_minus);
    row->addWidget(m_number);
    row->addWidget(m_plus);
    connect(m_minus, &QPushButton::clicked, this, [this] { setValue(m_value - 1); });
    connect(m_plus, &QPushButton::clicked, this, [this] { setValue(m_value + 1); });
}

void CopiesStepper::setValue(int value)
{
    // At the maximum 99, "+" asks for 100, which clamps back to 99 and equals m_value, so nothing
    // is redrawn and no signal is sent.
    const int bounded = qBound(m_minimum, value, m_maximum);
    if (bounded == m_value)
        return;
    m_value = bounded;
    m_number->setText(QString::number(m_value));
    emit valueChanged(m_value);
}

void CopiesStepper::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui::colors::line, 1));
    painter.setBrush(ui::colors::white);
    // The half-pixel inset puts the 1-pixel pen on pixel centres, so the border is not clipped at
    // the widget's edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace korvi::products
