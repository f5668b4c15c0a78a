/*
 * Draws the PIN sign-in from a PinLoginModel and reports the user's taps as signals; it holds no
 * sign-in logic. setModel updates the cloud button, the shop name, the prompt and the dots on
 * every call, but rebuilds the user tiles only when the tiles or the selection change. The tiles
 * are laid out in centred rows that fit the content width. UserTileButton and PinDots, local to
 * this file, paint themselves, and the accessors find the tiles by object name and the keys by
 * digit.
 */
#include "features/auth/pin_login_view.h"

#include "features/auth/auth_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::auth {

namespace {

constexpr int kTileWidth = 84;
constexpr int kTileGap = 12;
// The 460-pixel frame less the 32-pixel side margins set on the column, which gives 396.
constexpr int kContentWidth = 460 - 2 * 32;

// One user: the initials on a rounded square (violet when selected), the name and the
// role under it.
class UserTileButton : public QAbstractButton
{
public:
    UserTileButton(const PinUserTile &tile, bool selected)
        : m_tile(tile)
        , m_selected(selected)
    {
        setObjectName(QStringLiteral("pin-tile-") + tile.id);
        setCursor(Qt::PointingHandCursor);
        setCheckable(true);
        setChecked(selected);
        setFixedSize(kTileWidth, 112);
        setAccessibleName(tile.name);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF square((width() - 64) / 2.0, 2, 64, 64);
        // A selected tile is filled violet with no border; any other tile is pale with a 1-pixel
        // line.
        painter.setPen(m_selected ? Qt::NoPen : QPen(ui::colors::line, 1));
        painter.setBrush(m_selected ? ui::colors::brandViolet : ui::colors::paleViolet);
        painter.drawRoundedRect(square, 20, 20);

        const ui::TextStyle initials = ui::AppText::po(700, 20, m_selected ? ui::colors::white : ui::colors::brandViolet);
        painter.setFont(initials.font);
        painter.setPen(initials.color);
        painter.drawText(square, Qt::AlignCenter, m_tile.initials);

        const ui::TextStyle name = ui::AppText::po(m_selected ? 700 : 600, 13);
        painter.setFont(name.font);
        painter.setPen(name.color);
        const QRectF nameBox(0, 72, width(), 20);
        // The name is elided at the tile's width, so a long name ends in an ellipsis instead of
        // running into the next tile.
        painter.drawText(nameBox, Qt::AlignHCenter | Qt::AlignVCenter,
                         QFontMetrics(name.font).elidedText(m_tile.name, Qt::ElideRight, width()));
        const ui::TextStyle role = ui::AppText::po(500, 11, ui::colors::mutedGrey);
        painter.setFont(role.font);
        painter.setPen(role.color);
        painter.drawText(QRectF(0, 92, width(), 18), Qt::AlignHCenter | Qt::AlignVCenter, m_tile.roleLabel);
    }

private:
    PinUserTile m_tile;
    bool m_selected;
};

// The row of PIN dots: the first `filled` of `count` are violet discs, the others rings.
class PinDots : public QWidget
{
public:
    PinDots() { setFixedHeight(20); }

    void set(int count, int filled)
    {
        m_count = count;
        m_filled = filled;
        // Each dot takes 16 pixels with 14 between dots: 4 dots need 4·16 + 3·14 = 106 pixels, and
        // 6 dots need 166.
        setMinimumWidth(count * 16 + (count - 1) * 14);
        update();
    }
    int count() const { return m_count; }
    int filled() const { return m_filled; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int span = m_count * 16 + (m_count - 1) * 14;
        // The row is centred: x starts at half the spare width and moves 30 pixels (16 + 14) per
        // dot, and each 14-pixel disc sits 1 pixel inside its 16-pixel slot.
        qreal x = (width() - span) / 2.0;
        for (int i = 0; i < m_count; ++i, x += 30) {
            const QRectF dot(x + 1, 2, 14, 14);
            if (i < m_filled) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(ui::colors::brandViolet);
            } else {
                painter.setPen(QPen(ui::colors::faintGrey, 1.6));
                painter.setBrush(Qt::NoBrush);
            }
            painter.drawEllipse(dot);
        }
    }

private:
    int m_count = 4;
    int m_filled = 0;
};

QPushButton *keypadKey(const QString &text)
{
    auto *key = new QPushButton(text);
    key->setCursor(Qt::PointingHandCursor);
    // With no focus, a key click leaves the keyboard focus on the login screen, so typed digits
    // still reach its keyPressEvent.
    key->setFocusPolicy(Qt::NoFocus);
    key->setAutoDefault(false);
    key->setFixedSize(96, 52);
    ui::AppText::po(700, 20).applyTo(key);
    key->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 16px; color: %3; }"
                                      "QPushButton:pressed { background: %4; }")
                           .arg(ui::colors::white.name(), ui::colors::line.name(), ui::colors::ink.name(),
                                ui::colors::lightViolet.name()));
    return key;
}

PinDots *dotsOf(QWidget *widget)
{
    // m_dots is created as a PinDots in the constructor, and this cast depends on that.
    return static_cast<PinDots *>(widget);
}

} // namespace

PinLoginView::PinLoginView(QWidget *parent)
    : QWidget(parent)
    , m_cloud(new QPushButton)
    , m_shopName(internal::styledLabel({}, ui::AppText::po(800, 22), Qt::AlignCenter, true))
    , m_tiles(new QWidget)
    , m_tileRows(new QVBoxLayout(m_tiles))
    , m_prompt(internal::styledLabel({}, ui::AppText::po(600, 14, ui::colors::bodyGrey), Qt::AlignCenter))
    , m_dots(new PinDots)
    , m_forgot(internal::linkButton(l10n::AppLocalizations::of().pinForgot()))
    , m_erase(keypadKey({}))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("pin-login-view"));
    m_cloud->setObjectName(QStringLiteral("pin-cloud-button"));
    m_cloud->setCursor(Qt::PointingHandCursor);
    m_cloud->setAutoDefault(false);
    m_cloud->setIconSize(QSize(18, 18));
    ui::AppText::po(600, 12, ui::colors::brandViolet).applyTo(m_cloud);
    m_cloud->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 15px; "
                                          "padding: 6px 14px; color: %2; }")
                               .arg(ui::colors::paleViolet.name(), ui::colors::brandViolet.name()));
    m_shopName->setObjectName(QStringLiteral("pin-shop-name"));
    m_prompt->setObjectName(QStringLiteral("pin-prompt"));
    m_dots->setObjectName(QStringLiteral("pin-dots"));
    m_forgot->setObjectName(QStringLiteral("pin-forgot"));
    m_tileRows->setContentsMargins(0, 0, 0, 0);
    m_tileRows->setSpacing(kTileGap);

    auto *keypad = new QGridLayout;
    keypad->setHorizontalSpacing(12);
    keypad->setVerticalSpacing(10);
    // Digits 1 to 9 fill a 3×3 grid row by row: 7 goes to row (7−1)/3 = 2, column (7−1)%3 = 0.
    // Digit 0 takes the middle of the fourth row, next to the erase key. m_digits is indexed by
    // digit, because the keys are appended in order.
    for (int digit = 0; digit <= 9; ++digit) {
        QPushButton *key = keypadKey(QString::number(digit));
        key->setObjectName(QStringLiteral("pin-key-%1").arg(digit));
        connect(key, &QPushButton::clicked, this, [this, digit] { emit digitTyped(digit); });
        m_digits.append(key);
        if (digit == 0)
            keypad->addWidget(key, 3, 1);
        else
            keypad->addWidget(key, (digit - 1) / 3, (digit - 1) % 3);
    }
    m_erase->setObjectName(QStringLiteral("pin-key-erase"));
    static_cast<QPushButton *>(m_erase)->setIcon(
        ui::AppIcon::pixmap(QByteArray(ui::icons::backspace), 22, ui::colors::ink, devicePixelRatioF()));
    m_erase->setIconSize(QSize(22, 22));
    keypad->addWidget(m_erase, 3, 2);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 24, 32, 28);
    column->setSpacing(0);
    column->addWidget(m_cloud, 0, Qt::AlignHCenter);
    column->addSpacing(18);
    column->addWidget(m_shopName);
    column->addSpacing(2);
    column->addWidget(internal::styledLabel(texts.pinGreeting(), ui::AppText::po(500, 14, ui::colors::mutedGrey),
                                            Qt::AlignCenter));
    column->addSpacing(18);
    column->addWidget(m_tiles);
    column->addSpacing(16);
    column->addWidget(m_prompt);
    column->addSpacing(12);
    column->addWidget(m_dots);
    column->addSpacing(8);
    column->addWidget(m_forgot, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addSpacing(12);
    column->addLayout(keypad);
    keypad->setAlignment(Qt::AlignHCenter);

    connect(m_erase, &QAbstractButton::clicked, this, &PinLoginView::eraseRequested);
    connect(m_forgot, &QPushButton::clicked, this, &PinLoginView::forgotPinRequested);
    connect(m_cloud, &QPushButton::clicked, this, &PinLoginView::cloudRequested);
    // The empty model sets the default prompt and dot row. rebuildTiles is still called directly,
    // because setModel rebuilds the tiles only when it sees a change.
    setModel(PinLoginModel{});
    rebuildTiles();
}

void PinLoginView::setModel(const PinLoginModel &model)
{
    // A change of selection counts as a tile change, because each tile fixes its selected look
    // when it is built.
    const bool tilesChanged = model.tiles != m_model.tiles || model.selectedId != m_model.selectedId;
    m_model = model;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();

    // The e-mail replaces the sign-in text only when signed in with a non-empty address, while the
    // icon follows the signed-in state alone.
    const bool showEmail = model.cloudSignedIn && model.cloudEmail && !model.cloudEmail->isEmpty();
    m_cloud->setText(showEmail ? *model.cloudEmail : texts.pinCloudSignIn());
    m_cloud->setIcon(ui::AppIcon::pixmap(QByteArray(model.cloudSignedIn ? ui::icons::cloudCheck : ui::icons::cloud),
                                         18, ui::colors::brandViolet, devicePixelRatioF()));
    m_shopName->setText(model.shopName.toUpper());
    m_prompt->setText(model.error ? texts.pinWrong() : texts.pinPrompt());
    ui::AppText::po(model.error ? 700 : 600, 14, model.error ? ui::colors::dangerRed : ui::colors::bodyGrey)
        .applyTo(m_prompt);
    // Filled dots never exceed the dot count: 7 typed digits against 6 dots fill 6.
    dotsOf(m_dots)->set(model.dotCount, qMin(model.typedLength, model.dotCount));
    if (tilesChanged)
        rebuildTiles();
}

void PinLoginView::rebuildTiles()
{
    // Empties each row layout, deletes the row and schedules each of its tiles for deletion.
    while (QLayoutItem *row = m_tileRows->takeAt(0)) {
        if (QLayout *layout = row->layout()) {
            while (QLayoutItem *item = layout->takeAt(0)) {
                // Later: the tile may be the sender of the click being handled.
                if (QWidget *widget = item->widget()) {
                    // The tile is hidden and its name cleared at once, so tile() stops finding it
                    // even before deleteLater frees it.
                    widget->hide();
                    widget->setObjectName({});
                    widget->deleteLater();
                }
                delete item;
            }
        }
        delete row;
    }
    // Tiles per row: (396 + 12) / (84 + 12) = 4, and never fewer than one.
    const int perRow = qMax(1, (kContentWidth + kTileGap) / (kTileWidth + kTileGap));
    QHBoxLayout *row = nullptr;
    for (qsizetype i = 0; i < m_model.tiles.size(); ++i) {
        // A new row starts every perRow tiles; a stretch at each end centres every row, including
        // a last row that is only partly filled.
        if (i % perRow == 0) {
            row = new QHBoxLayout;
            row->setSpacing(kTileGap);
            row->addStretch(1);
            m_tileRows->addLayout(row);
        }
        const PinUserTile &tile = m_model.tiles.at(i);
        auto *button = new UserTileButton(tile, m_model.selectedId == tile.id);
        // The id is captured by value, so the signal names this tile's user even after the model
        // changes.
        connect(button, &QAbstractButton::clicked, this, [this, id = tile.id] { emit userSelected(id); });
        row->addWidget(button);
        if (i % perRow == perRow - 1 || i == m_model.tiles.size() - 1)
            row->addStretch(1);
    }
}

QAbstractButton *PinLoginView::tile(const QString &userId) const
{
    return m_tiles->findChild<QAbstractButton *>(QStringLiteral("pin-tile-") + userId);
}

QAbstractButton *PinLoginView::digitKey(int digit) const
{
    // QList::value returns null for a digit outside 0 to 9.
    return m_digits.value(digit);
}

int PinLoginView::dotCount() const
{
    return dotsOf(m_dots)->count();
}

int PinLoginView::filledDots() const
{
    return dotsOf(m_dots)->filled();
}

} // namespace korvi::auth
