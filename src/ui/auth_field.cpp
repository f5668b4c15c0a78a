/*
 * Composes a sign-in text field from a fixed-height box, which holds a frameless line edit and an
 * optional suffix, and an error label below it. The widget paints the rounded outline itself
 * around the box's geometry. outlineColor() and outlineWidth() derive that outline from the error
 * label's text and the editor's focus. For that reason validate(), clearError() and the focus
 * filter each call update() to repaint it.
 */
#include "ui/auth_field.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace korvi::ui {

namespace {

constexpr int kBoxHeight = 46;
constexpr qreal kFieldRadius = 14;

} // namespace

AuthField::AuthField(qreal letterSpacing, QWidget *parent)
    : QWidget(parent)
    , m_box(new QWidget)
    , m_edit(new QLineEdit)
    , m_error(new QLabel)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(m_box);
    column->addWidget(m_error);

    m_box->setFixedHeight(kBoxHeight);
    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(14, 0, 8, 0);
    row->setSpacing(6);
    row->addWidget(m_edit, 1);
    m_edit->setFrame(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The editor draws no background or border of its own, so the white fill and outline painted
    // by this widget show through.
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    AppText::po(600, 15, colors::ink, std::nullopt, letterSpacing).applyTo(m_edit);
    m_edit->installEventFilter(this);

    AppText::po(600, 11, colors::dangerRed).applyTo(m_error);
    m_error->setWordWrap(true);
    // Three lines at most.
    m_error->setMaximumHeight(3 * m_error->fontMetrics().lineSpacing());
    m_error->hide();
}

QString AuthField::text() const
{
    return m_edit->text();
}

void AuthField::setValidator(Validator validator)
{
    m_validator = std::move(validator);
}

void AuthField::setObscured(bool obscured)
{
    m_edit->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
}

void AuthField::setSuffix(QWidget *suffix)
{
    if (suffix == m_suffix)
        return;
    delete m_suffix;
    m_suffix = suffix;
    if (suffix)
        m_box->layout()->addWidget(suffix);
}

bool AuthField::validate()
{
    // Without a validator the message is empty, so the field counts as valid and the label is
    // hidden.
    const QString message = m_validator ? m_validator(m_edit->text()) : QString();
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    update();
    return message.isEmpty();
}

void AuthField::clearError()
{
    m_error->clear();
    m_error->hide();
    update();
}

QString AuthField::errorText() const
{
    return m_error->text();
}

QColor AuthField::outlineColor() const
{
    // An error outranks focus: a field with an error stays red even while focused, though its
    // width still follows the focus.
    if (!m_error->text().isEmpty())
        return colors::dangerRed;
    return m_edit->hasFocus() ? colors::brandViolet : colors::line;
}

qreal AuthField::outlineWidth() const
{
    return m_edit->hasFocus() ? 1.5 : 1.0;
}

bool AuthField::eventFilter(QObject *watched, QEvent *event)
{
    // The line edit, not this widget, takes the focus, so its focus changes are watched to repaint
    // the outline.
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void AuthField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = outlineWidth();
    // The rect is inset by half the pen width so the stroke, centred on the path, stays inside the
    // box; at width 1.5 it moves in 0.75 on each side.
    const QRectF box = QRectF(m_box->geometry()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(outlineColor(), width));
    painter.setBrush(colors::white);
    painter.drawRoundedRect(box, kFieldRadius, kFieldRadius);
}

} // namespace korvi::ui
