/*
 * Builds the header row of a bannered screen from an Options value. The constructor makes the
 * labels, bell and avatar, lays them out left to right in one horizontal layout, and keeps
 * pointers to them for the accessors and for setBadge. The bell and avatar callbacks are moved out
 * of the options the constructor received.
 */
#include "ui/banner_header.h"

#include "l10n/app_localizations.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/banner_avatar.h"
#include "ui/banner_circle_button.h"
#include "ui/banner_logo_tile.h"
#include "ui/elided_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace korvi::ui {

BannerHeader::BannerHeader(Options options, QWidget *parent)
    : QWidget(parent)
    , m_title(new ElidedLabel(options.title))
    , m_subtitle(new ElidedLabel(options.subtitle))
    , m_bell(new BannerCircleButton(icons::bell, 20, options.badge, std::move(options.onBell)))
    , m_avatar(new BannerAvatar(options.initials, 42, std::move(options.onAvatar)))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 20, 20, 0);
    row->setSpacing(12);
    // With no leading widget given, a new BannerLogoTile takes its place, and the row parents it
    // like the others.
    row->addWidget(options.leading ? options.leading : new BannerLogoTile);

    AppText::po(700, options.large ? 21 : 15, colors::white).applyTo(m_title);
    AppText::po(500, options.large ? 11.5 : 11, QColor(255, 255, 255, 210)).applyTo(m_subtitle);
    auto *titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(0);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    // Stretch factor 1 gives the titles all the width the other items leave, so a long text is
    // elided instead of widening the row.
    row->addLayout(titles, 1);
    // Only once the label has its parent: shown before, it would open as a window.
    m_subtitle->setVisible(!options.subtitle.isEmpty());

    row->addWidget(m_bell);
    // The account button: the user's initials, which open "Mon compte".
    m_avatar->setObjectName(QStringLiteral("header-account"));
    m_avatar->setToolTip(l10n::AppLocalizations::of().accountMenuTitle());
    m_avatar->setAccessibleName(l10n::AppLocalizations::of().accountMenuTitle());
    row->addWidget(m_avatar);
    // The header is as wide as its parent allows, with a fixed height taken from the layout's size
    // hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BannerHeader::setBadge(bool badge)
{
    m_bell->setBadge(badge);
}

} // namespace korvi::ui
