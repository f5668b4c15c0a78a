/*
 * Builds the "/more" screen from a MoreView and rebuilds it whenever that view can change. The
 * constructor sets up a frameless scroll area and connects the auth, account and settings sources
 * to rebuild(). rebuild() asks buildMoreView() for a fresh m_view, then replaces the scroll area's
 * whole content with buildContent(). buildContent() stacks the header, profile card, non-empty
 * sections, the two account buttons and the version over an AppBanner, and each part reads m_view,
 * so m_view must be set before any of them runs. Entry rows lead to open(), which pushes a route
 * or shows the shop switcher sheet.
 */
#include "features/shell/more_menu_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "runtime/router/sign_out_to_login.h"
#include "core/appinfo/app_version.h"
#include "features/shell/account_actions.h"
#include "features/common/header/entry_row.h"
#include "features/common/header/header_actions.h"
#include "features/common/header/shell_hooks.h"
#include "features/common/header/shell_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_banner.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/banner_avatar.h"
#include "ui/banner_circle_button.h"
#include "ui/banner_logo_tile.h"
#include "ui/banner_stack.h"
#include "ui/elided_label.h"
#include "ui/slim_scroll_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace korvi::shell {

using namespace Qt::StringLiterals;

namespace {

// Both banner constants are only passed to the AppBanner placed behind the content in
// buildContent().
constexpr int kBannerHeight = 216;
constexpr int kBannerCircleTop = 110;

// A rounded box of one colour behind its layout (the profile card on the banner, the
// white card of a section).
class RoundedBox : public QWidget
{
public:
    // The border defaults to an invalid QColor, which paintEvent() treats as no outline, so a
    // section card passes one and the role pill does not.
    RoundedBox(QColor color, int radius, QColor border = QColor())
        : m_color(color)
        , m_radius(radius)
        , m_border(border)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(m_border.isValid() ? QPen(m_border, 1) : QPen(Qt::NoPen));
        painter.setBrush(m_color);
        // Insetting by half a pixel puts the one-pixel pen on pixel centres inside the widget, so
        // the antialiased outline is neither blurred nor clipped at the edges.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }

private:
    QColor m_color;
    int m_radius;
    QColor m_border;
};

// Makes a styled, named ElidedLabel; the profile card uses it for the user and shop names, which
// can be of any length.
ui::ElidedLabel *oneLine(const QString &text, const ui::TextStyle &style, const QString &name)
{
    auto *result = new ui::ElidedLabel(text);
    style.applyTo(result);
    result->setObjectName(name);
    return result;
}

// Builds one of the two full-width account buttons: the secondary button kind, an 18 px icon in
// the given colour and at least 48 px high.
QPushButton *accountButton(const QString &text, const char *icon, const QColor &color, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setProperty(ui::buttonKind::property, QString::fromLatin1(ui::buttonKind::secondary));
    button->setIcon(QIcon(ui::AppIcon::pixmap(ui::icons::withStroke(icon, 1.9), 18, color, 2)));
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setMinimumHeight(48);
    // Only a colour other than ink gets a style sheet, so the sign-out text turns danger red to
    // match its icon while switch-user keeps the default text colour.
    if (color != ui::colors::ink)
        button->setStyleSheet(u"QPushButton { color: %1; }"_s.arg(color.name()));
    return button;
}

} // namespace

MoreMenuScreen::MoreMenuScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(&router)
    , m_settings(container.settingsProvider())
    , m_actions(new common::HeaderActions(this, container, router))
    , m_scroll(new QScrollArea)
{
    setObjectName(u"MoreMenuScreen"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll->setObjectName(u"more-scroll"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::useSlimScrollBar(m_scroll);
    column->addWidget(m_scroll);

    // Any of these three changes alters the view, and each one leads to a complete rebuild rather
    // than an edit of the existing widgets.
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this, &MoreMenuScreen::rebuild);
    connect(&container.accountControllerProvider(), &app::AccountController::stateChanged, this,
            &MoreMenuScreen::rebuild);
    connect(m_settings.get(), &core::LiveSourceBase::changed, this, &MoreMenuScreen::rebuild);
    // The first build runs here, so the screen has content before any source reports a change.
    rebuild();
}

void MoreMenuScreen::rebuild()
{
    // While the settings source has no value yet, nullopt is passed and the shop name falls back
    // to the brand name.
    const auto &settings = m_settings->value();
    m_view = buildMoreView(m_container.authControllerProvider().state(),
                           settings.hasValue() ? settings.value() : std::nullopt,
                           m_container.accountControllerProvider().state());
    // The scroll position is read before the old content is taken and set again on the new scroll
    // bar, so a rebuild does not jump back to the top; for example 300 stays 300, as far as the
    // new range allows.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // Later, not now: the change may come from a click on one of the old buttons.
    if (QWidget *old = m_scroll->takeWidget()) {
        // Hiding the old content makes it disappear at once, while deleteLater() keeps the object
        // alive until control returns to the event loop.
        old->hide();
        old->deleteLater();
    }
    m_scroll->setWidget(buildContent());
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget *MoreMenuScreen::buildContent()
{
    const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 28);
    column->setSpacing(0);
    column->addWidget(header());
    column->addSpacing(20);
    column->addWidget(profileCard());
    column->addSpacing(34);
    // A cashier's tool list is empty, so the tools section and its 22 px of spacing are left out
    // entirely.
    if (!m_view.shopEntries.isEmpty()) {
        column->addWidget(section(u"shop"_s, t.moreShopSection(), m_view.shopEntries));
        column->addSpacing(22);
    }
    if (!m_view.toolEntries.isEmpty()) {
        column->addWidget(section(u"tools"_s, t.moreToolsSection(), m_view.toolEntries));
        column->addSpacing(22);
    }

    QPushButton *switchButton
        = accountButton(t.switchUserAction(), ui::icons::switchAccount, ui::colors::ink, u"more-switch-user"_s);
    // The lambda checks the QPointer because the router can be destroyed while this screen and its
    // buttons still exist.
    connect(switchButton, &QPushButton::clicked, this, [this] {
        if (m_router)
            switchUser(m_container, *m_router);
    });
    column->addWidget(switchButton);
    column->addSpacing(10);
    QPushButton *signOutButton
        = accountButton(t.signOutAction(), ui::icons::logOut, ui::colors::dangerRed, u"more-sign-out"_s);
    connect(signOutButton, &QPushButton::clicked, this, [this] {
        if (m_router)
            (void)app::signOutToLogin(m_container, *m_router);
    });
    column->addWidget(signOutButton);
    column->addSpacing(20);

    QLabel *version = ui::styledLabel(t.moreV2Version(core::AppVersion::current()),
                                      ui::AppText::po(500, 11.5, ui::colors::faintGrey), u"more-version"_s);
    version->setAlignment(Qt::AlignCenter);
    column->addWidget(version);
    // The final stretch keeps the column at the top when the content is shorter than the viewport.
    column->addStretch(1);

    // The content is returned inside a BannerStack with the banner, and rebuild() hands that
    // widget to the scroll area.
    return new ui::BannerStack(new ui::AppBanner(kBannerHeight, kBannerCircleTop), content);
}

QWidget *MoreMenuScreen::header()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new ui::BannerLogoTile);
    layout->addWidget(ui::styledLabel(l10n::AppLocalizations::of().moreTitle(),
                                      ui::AppText::po(700, 21, ui::colors::white), u"more-title"_s),
                      1);
    // The bell starts with the notifications action, and bindBell() gives HeaderActions this new
    // button; every rebuild creates and binds a new one.
    auto *bell = new ui::BannerCircleButton(QByteArray(ui::icons::bell), 20, false, m_actions->notificationsAction());
    bell->setObjectName(u"more-bell"_s);
    m_actions->bindBell(bell);
    layout->addWidget(bell);
    // The account button of every bannered header: "Mon compte", for an administrator too.
    auto *account = new ui::BannerAvatar(m_view.initials, 42, m_actions->accountAction());
    account->setObjectName(u"header-account"_s);
    account->setToolTip(l10n::AppLocalizations::of().accountMenuTitle());
    account->setAccessibleName(l10n::AppLocalizations::of().accountMenuTitle());
    layout->addWidget(account);
    return row;
}

QWidget *MoreMenuScreen::profileCard()
{
    auto *card = new RoundedBox(ui::colors::frostGround, 22, ui::colors::frostLine);
    card->setObjectName(u"more-profile"_s);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    auto *avatar = new ui::BannerAvatar(m_view.initials, 62);
    avatar->setObjectName(u"more-avatar"_s);
    row->addWidget(avatar);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(oneLine(m_view.userName, ui::AppText::po(700, 17, ui::colors::white), u"more-user-name"_s));
    texts->addWidget(oneLine(m_view.shopName, ui::AppText::po(500, 13, ui::colors::onBrandSubtext),
                             u"more-shop-name"_s));
    // The role text sits in a rounded chip; the stretch after it in pillLine keeps the chip only
    // as wide as its text instead of the full column.
    auto *pill = new RoundedBox(ui::colors::frostChip, 10);
    auto *pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 3, 10, 3);
    pillRow->addWidget(ui::styledLabel(m_view.roleText, ui::AppText::po(600, 11, ui::colors::white), u"more-role"_s));
    auto *pillLine = new QHBoxLayout;
    pillLine->setContentsMargins(0, 4, 0, 0);
    pillLine->addWidget(pill);
    pillLine->addStretch(1);
    texts->addLayout(pillLine);
    row->addLayout(texts, 1);

    // Only administrators get the pencil, and it pushes "/settings" over the menu.
    if (m_view.canEditProfile) {
        auto *edit = new ui::BannerCircleButton(ui::icons::withStroke(ui::icons::pencil, 2), 18, false, [this] {
            if (m_router)
                m_router->push(u"/settings"_s);
        });
        edit->setObjectName(u"more-edit-profile"_s);
        row->addWidget(edit);
    }
    return card;
}

// Builds a titled white card of entry rows; the box and title get object names ending in the key,
// e.g. "more-section-tools".
QWidget *MoreMenuScreen::section(const QString &key, const QString &title, const QList<MoreEntry> &entries)
{
    auto *box = new QWidget;
    box->setObjectName(u"more-section-"_s + key);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(ui::styledLabel(title, ui::AppText::po(700, 15), u"more-section-title-"_s + key));

    auto *card = new RoundedBox(ui::colors::white, 18, ui::colors::line);
    auto *rows = new QVBoxLayout(card);
    rows->setContentsMargins(1, 6, 1, 6);
    rows->setSpacing(0);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const MoreEntry &entry = entries[i];
        auto *row = new common::EntryRow({.svg = entry.svg,
                                          .emoji = entry.emoji,
                                          .accent = entry.accent,
                                          .tile = entry.tile,
                                          .title = entry.title,
                                          .subtitle = entry.subtitle});
        row->setObjectName(u"more-"_s + entry.key);
        // The entry is captured by value because entries refers into m_view, which the next
        // rebuild replaces while old rows may still deliver a click.
        connect(row, &QAbstractButton::clicked, this, [this, entry] { open(entry); });
        rows->addWidget(row);
        // A divider follows every row except the last: three entries get two dividers, and a
        // single entry gets none. The 74 px left inset keeps each divider clear of the icon
        // column.
        if (i + 1 < entries.size()) {
            auto *inset = new QHBoxLayout;
            inset->setContentsMargins(74, 0, 16, 0);
            inset->addWidget(common::dividerLine());
            rows->addLayout(inset);
        }
    }
    column->addWidget(card);
    return box;
}

// An entry with a route pushes it; an entry without one (the shop switcher) calls the shell hook
// instead, and nothing happens if no hook is set.
void MoreMenuScreen::open(const MoreEntry &entry)
{
    if (entry.route) {
        if (m_router)
            m_router->push(*entry.route);
        return;
    }
    if (const auto &switcher = common::shellHooks(m_container).showShopSwitcherSheet)
        switcher(this);
}

} // namespace korvi::shell
