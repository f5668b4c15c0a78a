/*
 * Shows the live notification list inside a bottom sheet as one card per reminder, and navigates
 * to the route of the card that is tapped. `NotificationsSheet` rebuilds its cards on every change
 * of the shared source, and shows an empty-state label when there is nothing to show.
 * `showNotificationsSheet` wraps the sheet in a `BottomSheet`. A tapped card closes the sheet with
 * its route, then the router either switches tab or pushes a page, depending on
 * `notificationRouteIsTab`.
 */
#include "features/common/header/notifications_sheet.h"

#include "runtime/router/router.h"
#include "features/common/header/entry_row.h"
#include "features/common/header/notification_entries.h"
#include "features/common/header/shell_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/bottom_sheet.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace korvi::common {

using namespace Qt::StringLiterals;

namespace {

// Gives each card a stable object name, e.g. `notification-low-stock`.
const char *notificationKey(core::NotifKind kind)
{
    switch (kind) {
    case core::NotifKind::lowStock:
        return "low-stock";
    case core::NotifKind::sessionOpen:
        return "session-open";
    case core::NotifKind::parked:
        return "parked";
    }
    // Reached only for a value outside the enum, which leaves the name as `notification-`.
    return "";
}

EntryRow::Options rowFor(const core::AppNotification &notification)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    EntryRow::Options row;
    // The cards use a smaller tile than the More menu's default one, 38 against 44, with their own
    // border.
    row.tileSide = 38;
    row.tileRadius = 11;
    row.card = true;
    switch (notification.kind) {
    case core::NotifKind::lowStock:
        row.svg = ui::icons::withStroke(ui::icons::cube, 2);
        row.accent = ui::colors::warningOrange;
        row.title = texts.notifLowStock(notification.count);
        row.subtitle = texts.notifLowStockSubtitle();
        break;
    case core::NotifKind::sessionOpen:
        row.svg = ui::icons::withStroke(ui::icons::terminal, 2);
        row.accent = ui::colors::brandViolet;
        row.title = texts.notifSessionOpen();
        row.subtitle = texts.notifSessionOpenSubtitle();
        break;
    case core::NotifKind::parked:
        row.svg = ui::icons::withStroke(ui::icons::pauseCircle, 2);
        row.accent = ui::colors::brandViolet;
        row.title = texts.notifParked(notification.count);
        row.subtitle = texts.notifParkedSubtitle();
        break;
    }
    // The tile is the accent colour at 12% opacity, so the tinted icon stands out on a pale
    // ground.
    row.tile = row.accent;
    row.tile.setAlphaF(0.12f);
    return row;
}

} // namespace

bool notificationRouteIsTab(const QString &route)
{
    // The query is ignored: `/products?filter=low` is checked as `/products`, which is a tab.
    const QString path = route.section(u'?', 0, 0);
    for (const char16_t *tab : {u"/home", u"/cashier", u"/products", u"/reports", u"/more"}) {
        if (path == QStringView(tab))
            return true;
    }
    return false;
}

NotificationsSheet::NotificationsSheet(std::shared_ptr<core::LiveSource<QList<core::AppNotification>>> notifications,
                                       QWidget *parent)
    : QWidget(parent)
    , m_notifications(std::move(notifications))
    , m_empty(new QLabel(l10n::AppLocalizations::of().notifEmpty()))
    , m_cards(new QVBoxLayout)
{
    setObjectName(u"notifications-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *title = new QLabel(l10n::AppLocalizations::of().notifTitle());
    ui::AppText::po(700, 18).applyTo(title);
    column->addWidget(title);

    m_empty->setObjectName(u"notifications-empty"_s);
    m_empty->setAlignment(Qt::AlignCenter);
    ui::AppText::po(500, 14, ui::colors::mutedGrey).applyTo(m_empty);
    m_empty->setContentsMargins(0, 18, 0, 18);
    column->addWidget(m_empty);

    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(10);
    column->addLayout(m_cards);

    connect(m_notifications.get(), &core::LiveSourceBase::changed, this, &NotificationsSheet::rebuild);
    rebuild();
}

void NotificationsSheet::rebuild()
{
    // The previous cards are removed first; otherwise each change would add a second set.
    clearLater(m_cards);
    const core::AsyncValue<QList<core::AppNotification>> &value = m_notifications->value();
    // A source without a value is shown as an empty list, with the empty-state label.
    const QList<core::AppNotification> list = value.hasValue() ? value.value() : QList<core::AppNotification>();
    for (const core::AppNotification &notification : list) {
        auto *card = new EntryRow(rowFor(notification));
        card->setObjectName(u"notification-"_s + QLatin1String(notificationKey(notification.kind)));
        // The route is copied into the lambda, so the card does not depend on the list it came
        // from.
        const QString route = notification.route;
        connect(card, &QAbstractButton::clicked, this, [this, route] { emit chosen(route); });
        m_cards->addWidget(card);
    }
    m_empty->setVisible(list.isEmpty());
    // The sheet's height follows the number of cards.
    updateGeometry();
}

ui::BottomSheet *showNotificationsSheet(QWidget *from, app::AppContainer &container, app::Router &router)
{
    // The sheet uses the same shared source as the header, so the cards and the badge always
    // agree.
    auto *content = new NotificationsSheet(notificationsProvider(container));
    auto *sheet = new ui::BottomSheet(content, from);
    QPointer<app::Router> guard(&router);
    QObject::connect(content, &NotificationsSheet::chosen, sheet, [sheet, guard](const QString &route) {
        // The sheet is closed before navigating, and it closes even when the router is already
        // gone.
        sheet->finish(route);
        if (!guard)
            return;
        // Tab roots are switched to with `go`; any other route is pushed on top of the current
        // page.
        if (notificationRouteIsTab(route))
            guard->go(route);
        else
            guard->push(route);
    });
    (void)sheet->present<QString>();
    return sheet;
}

} // namespace korvi::common
