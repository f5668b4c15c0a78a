/*
 * Draws one settings row as a button: an emoji tile, a title and subtitle column, a value label, a
 * spinner and a chevron in one horizontal layout. Every child ignores the mouse, so the row itself
 * gets the presses. The flags m_tappable and m_busy feed refresh, which picks spinner or chevron
 * and the cursor. acceptsTaps decides both the hover tint and whether presses and keys reach
 * QAbstractButton.
 */
#include "features/settings/settings_row.h"

#include "ui/app_colors.h"
#include "ui/app_fonts.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/elided_label.h"
#include "ui/spinner.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace korvi::settings {

namespace {

// The emoji on its tinted rounded square.
class EmojiTile : public QWidget
{
public:
    explicit EmojiTile(QString emoji)
        : m_emoji(std::move(emoji))
    {
        setFixedSize(38, 38);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::colors::paleViolet);
        painter.drawRoundedRect(QRectF(rect()), 11, 11);
        painter.setFont(ui::appFont(400, 17));
        painter.setPen(ui::colors::ink);
        painter.drawText(rect(), Qt::AlignCenter, m_emoji);
    }

private:
    QString m_emoji;
};

} // namespace

SettingsRow::SettingsRow(const QString &emoji, const QString &title, QWidget *parent)
    : QAbstractButton(parent)
    , m_title(new ui::ElidedLabel(title))
    , m_subtitle(new ui::ElidedLabel(QString()))
    , m_value(new QLabel)
    , m_chevron(new ui::AppIcon(QByteArray(ui::icons::chevronRight), 18, ui::colors::faintGrey))
    , m_spinner(new ui::Spinner(18))
{
    // The button's own text mirrors the title, so setTitle updates both.
    setText(title);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);

    ui::AppText::po(600, 14).applyTo(m_title);
    ui::AppText::po(500, 12, ui::colors::mutedGrey).applyTo(m_subtitle);
    m_title->setObjectName(QStringLiteral("settings-row-title"));
    m_subtitle->setObjectName(QStringLiteral("settings-row-subtitle"));
    m_value->setObjectName(QStringLiteral("settings-row-value"));
    ui::AppText::po(600, 13, ui::colors::mutedGrey).applyTo(m_value);
    // Stays hidden until setValue gives a non-empty text.
    m_value->hide();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 11, 14, 11);
    row->setSpacing(14);
    row->addWidget(new EmojiTile(emoji));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    row->addWidget(m_value);
    row->addWidget(m_spinner);
    row->addWidget(m_chevron);

    // The row takes every click, whichever part is under the pointer.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Runs after the children exist because it shows or hides them: with both flags false at
    // first, neither spinner nor chevron is visible.
    refresh();
}

void SettingsRow::setTitle(const QString &title)
{
    setText(title);
    m_title->setText(title);
}

void SettingsRow::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
}

void SettingsRow::setValue(const QString &value, const QColor &color)
{
    m_value->setText(value);
    // An invalid colour, which is the default argument, falls back to muted grey; the style is
    // applied again on every call, so an earlier colour does not linger.
    ui::AppText::po(600, 13, color.isValid() ? color : ui::colors::mutedGrey).applyTo(m_value);
    // An empty value hides the label, so it takes no room in the row.
    m_value->setVisible(!value.isEmpty());
}

void SettingsRow::setTappable(bool tappable)
{
    m_tappable = tappable;
    refresh();
}

void SettingsRow::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

QString SettingsRow::title() const
{
    return m_title->text();
}

QString SettingsRow::subtitle() const
{
    return m_subtitle->text();
}

QString SettingsRow::value() const
{
    return m_value->text();
}

QLabel *SettingsRow::valueLabel() const
{
    return m_value;
}

void SettingsRow::refresh()
{
    m_spinner->setVisible(m_busy);
    // Busy wins over tappable: a row that is both shows only the spinner.
    m_chevron->setVisible(m_tappable && !m_busy);
    setCursor(acceptsTaps() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

QSize SettingsRow::sizeHint() const
{
    // The size is the layout's hint, so it follows the children's sizes and margins.
    return layout()->sizeHint();
}

void SettingsRow::paintEvent(QPaintEvent *)
{
    // Only a row that accepts taps is tinted, and only while hovered or pressed; otherwise nothing
    // is painted and the card shows through.
    if (!acceptsTaps() || !(m_hovered || isDown()))
        return;
    QPainter painter(this);
    painter.fillRect(rect(), ui::colors::pageBackground);
}

void SettingsRow::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SettingsRow::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SettingsRow::mousePressEvent(QMouseEvent *event)
{
    // A row without its action now (busy, or nothing to do) lets the tap fall through.
    if (!acceptsTaps()) {
        event->ignore();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void SettingsRow::keyPressEvent(QKeyEvent *event)
{
    // The same gate applies to keys: an ignored key goes on to the parent instead of clicking the
    // row.
    if (!acceptsTaps()) {
        event->ignore();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace korvi::settings
