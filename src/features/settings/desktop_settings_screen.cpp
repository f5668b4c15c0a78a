/*
 * Desktop settings screen: a stacked layout that shows a spinner, the settings content or an
 * admin-only notice. The rows are built once in buildContent and later found by object name;
 * rebuild refills their subtitles and values whenever a watched live source, the auth state, the
 * sync state or the cloud identity changes. Edits go through prompt, which opens a dialog and
 * passes the typed text to a callback that builds the write, run through runAction. Backup export
 * and restore share one busy flag so a second run cannot start while one is going.
 */
#include "features/settings/desktop_settings_screen.h"

#include "core/appinfo/app_version.h"
#include "core/format/percent_format.h"
#include "data/local/prefs/daily_goal_store.h"
#include "data/local/prefs/key_sound_store.h"
#include "data/sync/sync_controller.h"
#include "features/settings/backup_actions.h"
#include "features/settings/invoice_logo.h"
#include "features/settings/settings_figures.h"
#include "features/settings/settings_group.h"
#include "features/settings/settings_prompt.h"
#include "features/settings/settings_row.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "runtime/router/sign_out_to_login.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/screen_action.h"
#include "ui/slim_scroll_bar.h"
#include "ui/spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace korvi::settings {

using namespace Qt::StringLiterals;

namespace {

// Widest the settings column may grow, in pixels.
constexpr int kColumnWidth = 660;

// Stretches above and below centre the widget vertically; the alignment centres it horizontally.
QWidget *centred(QWidget *inner)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addStretch(1);
    column->addWidget(inner, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

} // namespace

DesktopSettingsScreen::DesktopSettingsScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
{
    setObjectName(u"DesktopSettingsScreen"_s);
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();

    m_loading = centred(new ui::Spinner(36));
    m_loading->setObjectName(u"settings-loading"_s);
    QLabel *adminOnly = ui::styledLabel(texts.adminOnly(), ui::AppText::po(600, 15, ui::colors::bodyGrey),
                                        u"admin-only-text"_s);
    m_adminOnly = centred(adminOnly);
    m_adminOnly->setObjectName(u"settings-admin-only"_s);
    // Built before the stack and before the first rebuild, so every row rebuild looks up already
    // exists.
    m_content = buildContent();

    // The loading page is added first, so it shows until rebuild picks a page.
    m_pages = new QStackedLayout(this);
    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_content);
    m_pages->addWidget(m_adminOnly);

    // Kept as members so the sources stay alive and their values can be read in rebuild.
    m_settings = container.settingsProvider();
    m_users = container.activeUsersProvider();
    m_dailyGoal = container.dailyGoalProvider();
    m_keySound = container.keySoundEnabledProvider();
    // Every watched change, whatever its source, refills the whole screen.
    const auto again = [this] { rebuild(); };
    connect(m_settings.get(), &core::LiveSourceBase::changed, this, again);
    connect(m_users.get(), &core::LiveSourceBase::changed, this, again);
    connect(m_dailyGoal.get(), &core::LiveSourceBase::changed, this, again);
    connect(m_keySound.get(), &core::LiveSourceBase::changed, this, again);
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this, again);
    connect(&container.syncControllerProvider(), &data::SyncController::stateChanged, this, again);
    connect(&container, &app::AppContainer::cloudIdentityChanged, this, again);
    // Picks the right page at once instead of waiting for a first change.
    rebuild();
}

DesktopSettingsScreen::~DesktopSettingsScreen() = default;

SettingsRow *DesktopSettingsScreen::row(const QString &key) const
{
    // Searches children recursively by object name and gives null when none matches; rebuild
    // dereferences its results unchecked, so its keys must match those given to addRow.
    return findChild<SettingsRow *>(key);
}

SettingsRow *DesktopSettingsScreen::addRow(SettingsGroup *group, const QString &key, const QString &emoji,
                                           const QString &title, std::function<void()> tap)
{
    auto *row = new SettingsRow(emoji, title);
    row->setObjectName(key);
    // An empty callback, as for the About row, leaves the row untappable with no click connection.
    row->setTappable(bool(tap));
    if (tap)
        connect(row, &QAbstractButton::clicked, this, [tap = std::move(tap)] { tap(); });
    group->addRow(row);
    return row;
}

QWidget *DesktopSettingsScreen::buildContent()
{
    const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
    auto *column = new QWidget;
    column->setObjectName(u"settings-column"_s);
    column->setMaximumWidth(kColumnWidth);
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 24, 0, 32);
    rows->setSpacing(22);
    rows->addWidget(ui::styledLabel(t.settingsTitle(), ui::AppText::po(800, 24), u"settings-title"_s));

    auto *shop = new SettingsGroup(t.settingsGroupShop());
    addRow(shop, u"settings-shop-name"_s, u"🏪"_s, t.settingsShopName(), [this] {
        // Ignored until the settings row is loaded.
        if (!m_row)
            return;
        prompt(l10n::AppLocalizations::of().settingsShopName(), m_row->shopName, PromptInput::text,
               [this](const QString &typed) {
                   // Blank input is not written and the name is stored trimmed, so the shop name
                   // cannot be cleared from here.
                   if (!typed.trimmed().isEmpty())
                       write(m_container.settingsRepositoryProvider()->updateText(data::SettingsField::shopName,
                                                                                  typed.trimmed()));
               });
    });
    addRow(shop, u"settings-phone"_s, u"📞"_s, t.settingsPhone(), [this] {
        // Before the settings load, the prompt opens with an empty value rather than being
        // skipped.
        editText(u"settings-phone"_s, data::SettingsField::shopPhone, m_row ? m_row->shopPhone : std::nullopt);
    });
    addRow(shop, u"settings-address"_s, u"📍"_s, t.settingsAddress(), [this] {
        editText(u"settings-address"_s, data::SettingsField::shopAddress, m_row ? m_row->shopAddress : std::nullopt);
    });
    addRow(shop, u"settings-nif"_s, u"🧾"_s, t.settingsNif(), [this] {
        editText(u"settings-nif"_s, data::SettingsField::shopNif, m_row ? m_row->shopNif : std::nullopt);
    });
    addRow(shop, u"settings-stat"_s, u"🏷️"_s, t.settingsStat(), [this] {
        editText(u"settings-stat"_s, data::SettingsField::shopStat, m_row ? m_row->shopStat : std::nullopt);
    });
    addRow(shop, u"settings-invoice-header"_s, u"🧾"_s, t.settingsInvoiceHeader(), [this] {
        if (!m_row)
            return;
        prompt(l10n::AppLocalizations::of().settingsInvoiceHeader(), m_row->invoiceHeader.value_or(QString()),
               PromptInput::text, [this](const QString &typed) {
                   // Written as typed, untrimmed, empty text included.
                   write(m_container.settingsRepositoryProvider()->updateInvoiceHeader(typed));
               });
    });
    addRow(shop, u"settings-invoice-logo"_s, u"🖼️"_s, t.settingsInvoiceLogo(), [this] {
        pickInvoiceLogo(this, m_container, [this](bool busy) {
            // The row is looked up on each busy change and skipped if it is not found.
            if (SettingsRow *logo = row(u"settings-invoice-logo"_s))
                logo->setBusy(busy);
        });
    });
    addRow(shop, u"settings-daily-goal"_s, u"🎯"_s, t.settingsDailyGoal(), [this] { editDailyGoal(); });
    addRow(shop, u"settings-import"_s, u"📥"_s, t.importScreenTitle(),
           [this] { m_router.push(u"/products/import"_s); })
        ->setSubtitle(t.importScreenSubtitle());
    addRow(shop, u"settings-users"_s, u"👥"_s, t.settingsUsers(), [this] { m_router.push(u"/settings/users"_s); });
    addRow(shop, u"settings-shops"_s, u"🏪"_s, t.settingsShops(), [this] { m_router.push(u"/settings/shops"_s); })
        ->setSubtitle(t.settingsShopsSubtitle());
    rows->addWidget(shop);

    auto *cloud = new SettingsGroup(t.settingsGroupCloud());
    addRow(cloud, u"settings-cloud-sync"_s, u"☁️"_s, t.settingsCloudSync(), [this] {
        // Without a cloud sign-in the row leads to the sign-in screen instead of syncing.
        if (!m_container.cloudIdentityProvider().signedIn) {
            m_router.push(u"/sign-in"_s);
            return;
        }
        // The run reports its own outcome in the status line.
        m_container.syncControllerProvider().syncNow();
    });
    addRow(cloud, u"settings-cloud-account"_s, u"🚪"_s, t.settingsCloudEnable(), [this] {
        // The same row signs in or signs out; its title follows the identity in fillCloudGroup.
        if (!m_container.cloudIdentityProvider().signedIn) {
            m_router.push(u"/sign-in"_s);
            return;
        }
        app::signOutToLogin(m_container, m_router);
    });
    rows->addWidget(cloud);

    auto *till = new SettingsGroup(t.settingsGroupTill());
    addRow(till, u"settings-key-sound"_s, u"🔔"_s, t.settingsKeySound(), [this] { toggleKeySound(); });
    addRow(till, u"settings-mvola"_s, u"📱"_s, t.settingsMvola(), [this] {
        editText(u"settings-mvola"_s, data::SettingsField::mmMvola, m_row ? m_row->mmMvola : std::nullopt);
    });
    addRow(till, u"settings-orange"_s, u"🟠"_s, t.settingsOrange(), [this] {
        editText(u"settings-orange"_s, data::SettingsField::mmOrange, m_row ? m_row->mmOrange : std::nullopt);
    });
    addRow(till, u"settings-airtel"_s, u"🔴"_s, t.settingsAirtel(), [this] {
        editText(u"settings-airtel"_s, data::SettingsField::mmAirtel, m_row ? m_row->mmAirtel : std::nullopt);
    });
    addRow(till, u"settings-receipt-footer"_s, u"🧾"_s, t.settingsReceiptFooter(), [this] {
        editText(u"settings-receipt-footer"_s, data::SettingsField::receiptFooter,
                 m_row ? m_row->receiptFooter : std::nullopt);
    });
    addRow(till, u"settings-tax"_s, u"🧾"_s, t.settingsTax(), [this] { editTaxRate(); })
        ->setSubtitle(t.settingsTaxSubtitle());
    addRow(till, u"settings-loyalty"_s, u"⭐"_s, t.settingsLoyalty(), [this] { m_router.push(u"/settings/loyalty"_s); })
        ->setSubtitle(t.settingsLoyaltySubtitle());
    addRow(till, u"settings-threshold"_s, u"📦"_s, t.settingsThreshold(), [this] { editThreshold(); });
    rows->addWidget(till);

    auto *backup = new SettingsGroup(t.settingsGroupBackup());
    // Export and restore go through runBackup and share its busy flag; the reset row below does
    // not.
    addRow(backup, u"settings-export"_s, u"⬇️"_s, t.settingsExport(),
           [this] { runBackup([this] { return exportBackup(this, m_container); }); })
        ->setSubtitle(t.settingsExportSubtitle());
    addRow(backup, u"settings-restore"_s, u"⬆️"_s, t.settingsImport(),
           [this] { runBackup([this] { return importBackup(this, m_container); }); })
        ->setSubtitle(t.settingsImportSubtitle());
    addRow(backup, u"settings-reset"_s, u"♻️"_s, t.settingsReset(), [this] { resetAppData(this, m_container); })
        ->setSubtitle(t.settingsResetSubtitle());
    rows->addWidget(backup);

    auto *application = new SettingsGroup(t.settingsGroupApp());
    addRow(application, u"settings-switch-user"_s, u"🔁"_s, t.settingsSwitchUser(), [this] {
        // The user is logged out before the router goes to the login screen.
        m_container.authControllerProvider().logout();
        m_router.go(u"/login"_s);
    })->setSubtitle(t.settingsSwitchUserSubtitle());
    // Not tappable; its subtitle, the version, is set in rebuild.
    addRow(application, u"settings-about"_s, u"ℹ️"_s, t.settingsAbout(), nullptr);
    rows->addWidget(application);
    rows->addStretch(1);

    auto *inner = new QWidget;
    inner->setObjectName(u"settings-scroll-content"_s);
    auto *centre = new QHBoxLayout(inner);
    centre->setContentsMargins(24, 0, 24, 0);
    centre->addStretch(1);
    // Between two equal stretches, the column takes most of the width up to its maximum and stays
    // centred.
    centre->addWidget(column, 100);
    centre->addStretch(1);

    auto *area = new QScrollArea;
    area->setObjectName(u"settings-scroll"_s);
    // The inner widget follows the viewport's width; only vertical scrolling is offered.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(inner);
    area->setStyleSheet(u"QScrollArea, QWidget#settings-scroll-content { background: transparent; }"_s);
    ui::useSlimScrollBar(area);
    return area;
}

void DesktopSettingsScreen::rebuild()
{
    // The role is checked first, so a non-administrator sees the notice even before the settings
    // load.
    if (!m_container.authControllerProvider().state().isAdmin()) {
        m_pages->setCurrentWidget(m_adminOnly);
        return;
    }
    const core::AsyncValue<std::optional<data::Setting>> &settings = m_settings->value();
    if (!settings.hasValue() || !settings.value()) {
        // Cleared so the guarded row taps do nothing while loading.
        m_row.reset();
        m_pages->setCurrentWidget(m_loading);
        return;
    }
    m_row = settings.value();
    fillShopGroup(*m_row);
    fillCloudGroup();
    fillTillGroup(*m_row);
    row(u"settings-about"_s)->setSubtitle(aboutSubtitle(core::AppVersion::current()));
    // Keeps the export and restore spinners matching m_busy after each refill.
    for (const QString &key : {u"settings-export"_s, u"settings-restore"_s})
        row(key)->setBusy(m_busy);
    m_pages->setCurrentWidget(m_content);
}

void DesktopSettingsScreen::fillShopGroup(const data::Setting &s)
{
    const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
    row(u"settings-shop-name"_s)->setSubtitle(s.shopName);
    row(u"settings-phone"_s)->setSubtitle(orPlaceholder(s.shopPhone, t.settingsNotFilled()));
    row(u"settings-address"_s)->setSubtitle(orPlaceholder(s.shopAddress, t.settingsNotFilled()));
    row(u"settings-nif"_s)->setSubtitle(orPlaceholder(s.shopNif, t.settingsNotFilled()));
    row(u"settings-stat"_s)->setSubtitle(orPlaceholder(s.shopStat, t.settingsNotFilled()));
    row(u"settings-invoice-header"_s)->setSubtitle(orPlaceholder(s.invoiceHeader, t.settingsNotConfigured()));
    // A logo counts only when its base64 text exists and is non-empty.
    const bool hasLogo = s.invoiceLogoBase64 && !s.invoiceLogoBase64->isEmpty();
    row(u"settings-invoice-logo"_s)->setSubtitle(hasLogo ? t.settingsInvoiceLogoSet() : t.settingsInvoiceLogoAdd());
    const core::AsyncValue<std::optional<qint64>> &goal = m_dailyGoal->value();
    // A goal not yet loaded is shown as no goal.
    row(u"settings-daily-goal"_s)->setSubtitle(dailyGoalSubtitle(goal.hasValue() ? goal.value() : std::nullopt));
    const core::AsyncValue<QList<data::User>> &users = m_users->value();
    // Users not yet loaded are summarised as an empty list.
    row(u"settings-users"_s)->setSubtitle(usersSummary(users.hasValue() ? users.value() : QList<data::User>()));
}

void DesktopSettingsScreen::fillCloudGroup()
{
    const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
    const app::CloudIdentity identity = m_container.cloudIdentityProvider();
    const data::SyncStatus &status = m_container.syncControllerProvider().state();
    SettingsRow *sync = row(u"settings-cloud-sync"_s);
    SettingsRow *account = row(u"settings-cloud-account"_s);
    // Signed out: both rows invite enabling the cloud, and the sync row's value and spinner are
    // cleared.
    if (!identity.signedIn) {
        sync->setSubtitle(t.settingsCloudEnable());
        sync->setValue(QString());
        sync->setBusy(false);
        account->setTitle(t.settingsCloudEnable());
        account->setSubtitle(t.settingsCloudEnableSubtitle());
        return;
    }
    // While syncing only the status shows; otherwise " — " and the sync-now hint follow it.
    sync->setSubtitle(status.isSyncing() ? cloudStatus(status)
                                         : cloudStatus(status) + u" — "_s + t.settingsCloudSyncNow());
    sync->setValue(t.settingsCloudConnected(), ui::colors::successText);
    sync->setBusy(status.isSyncing());
    account->setTitle(t.settingsCloudSignOut());
    account->setSubtitle(identity.email.value_or(QString()));
}

void DesktopSettingsScreen::fillTillGroup(const data::Setting &s)
{
    const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
    const core::AsyncValue<bool> &sound = m_keySound->value();
    // Shown as on unless the value is loaded and false, the same default toggleKeySound uses.
    const bool soundOff = sound.hasValue() && !sound.value();
    row(u"settings-key-sound"_s)->setSubtitle(soundOff ? t.settingsKeySoundOff() : t.settingsKeySoundOn());
    row(u"settings-mvola"_s)->setSubtitle(orPlaceholder(s.mmMvola, t.settingsNotFilled()));
    row(u"settings-orange"_s)->setSubtitle(orPlaceholder(s.mmOrange, t.settingsNotFilled()));
    row(u"settings-airtel"_s)->setSubtitle(orPlaceholder(s.mmAirtel, t.settingsNotFilled()));
    row(u"settings-receipt-footer"_s)->setSubtitle(orPlaceholder(s.receiptFooter, t.settingsNotFilled()));
    row(u"settings-tax"_s)->setValue(taxRateValue(s.taxRateBp));
    row(u"settings-loyalty"_s)->setValue(loyaltyValue(s.loyaltyTiers));
    row(u"settings-threshold"_s)->setSubtitle(thresholdSubtitle(s.defaultLowStockThreshold));
    // The threshold appears both as a sentence and as the bare number.
    row(u"settings-threshold"_s)->setValue(QString::number(s.defaultLowStockThreshold));
}

void DesktopSettingsScreen::prompt(const QString &title, const QString &initial, PromptInput input,
                                   std::function<void(const QString &)> apply)
{
    // The screen is the callback's context; a cancelled prompt, which gives no text, never calls
    // apply.
    core::whenFinished(promptSetting(this, title, initial, input), this,
                       [apply = std::move(apply)](QFuture<std::optional<QString>> answered) {
                           if (answered.resultCount() > 0 && answered.result())
                               apply(*answered.result());
                       });
}

void DesktopSettingsScreen::write(const QFuture<void> &change)
{
    // No success handler; the change itself drives a rebuild through the watched sources.
    ui::runAction(this, change);
}

void DesktopSettingsScreen::editText(const QString &key, data::SettingsField field, std::optional<QString> current)
{
    // Dereferenced unchecked, so the key must name an existing row; the row's title becomes the
    // prompt's title.
    SettingsRow *edited = row(key);
    // The phone and mobile-money numbers get the phone keypad; the other fields plain text.
    const bool phone = field == data::SettingsField::shopPhone || field == data::SettingsField::mmMvola ||
                       field == data::SettingsField::mmOrange || field == data::SettingsField::mmAirtel;
    prompt(edited->title(), current.value_or(QString()), phone ? PromptInput::phone : PromptInput::text,
           [this, field](const QString &typed) {
               // The typed text goes through orNull before the write.
               write(m_container.settingsRepositoryProvider()->updateText(field, orNull(typed)));
           });
}

void DesktopSettingsScreen::editTaxRate()
{
    if (!m_row)
        return;
    prompt(l10n::AppLocalizations::of().settingsTax(), core::formatPercentBp(m_row->taxRateBp), PromptInput::decimal,
           [this](const QString &typed) {
               // An empty outer value means the input is not written; the inner value may itself
               // be empty and is written as such.
               if (const std::optional<std::optional<qint64>> rate = taxRateToWrite(typed))
                   write(m_container.settingsRepositoryProvider()->updateNumber(data::SettingsField::taxRateBp, *rate));
           });
}

void DesktopSettingsScreen::editThreshold()
{
    if (!m_row)
        return;
    prompt(l10n::AppLocalizations::of().settingsThreshold(), QString::number(m_row->defaultLowStockThreshold),
           PromptInput::quantity, [this](const QString &typed) {
               // Input that thresholdToWrite rejects writes nothing.
               if (const std::optional<qint64> threshold = thresholdToWrite(typed)) {
                   write(m_container.settingsRepositoryProvider()->updateNumber(
                       data::SettingsField::defaultLowStockThreshold, *threshold));
               }
           });
}

void DesktopSettingsScreen::editDailyGoal()
{
    const core::AsyncValue<std::optional<qint64>> &goal = m_dailyGoal->value();
    const std::optional<qint64> current = goal.hasValue() ? goal.value() : std::nullopt;
    // The prompt opens empty when no goal is stored or the goal is still loading.
    prompt(l10n::AppLocalizations::of().settingsDailyGoal(), current ? QString::number(*current) : QString(),
           PromptInput::optionalAmount, [this](const QString &typed) {
               data::DailyGoalStore *store = &m_container.dailyGoalStoreProvider();
               const std::optional<qint64> goalToStore = dailyGoalToWrite(typed);
               // A file write: off the event loop, its failure carried to the message.
               ui::runAction(this, QtConcurrent::run([store, goalToStore] { store->write(goalToStore); }),
                             [this] { m_dailyGoal->invalidate(); });
           });
}

void DesktopSettingsScreen::toggleKeySound()
{
    const core::AsyncValue<bool> &sound = m_keySound->value();
    // A value not yet loaded counts as on, so the first toggle writes off.
    const bool on = !sound.hasValue() || sound.value();
    // Written on the event loop, unlike the daily goal's worker write.
    m_container.keySoundStoreProvider().write(!on);
    m_keySound->invalidate();
}

void DesktopSettingsScreen::runBackup(const std::function<QFuture<void>()> &action)
{
    // A tap while a backup flow runs is ignored.
    if (m_busy)
        return;
    setBusy(true);
    // The action starts only after the flag is set; the busy hook clears it once runAction reports
    // the work is no longer busy.
    ui::runAction(this, action(), [] {}, ui::ActionHooks{[this](bool busy) {
                                                                if (!busy)
                                                                    setBusy(false);
                                                            },
                                                            {}});
}

void DesktopSettingsScreen::setBusy(bool busy)
{
    m_busy = busy;
    for (const QString &key : {u"settings-export"_s, u"settings-restore"_s}) {
        // Checked here because this can run from runAction's hook, unlike the lookups in rebuild.
        if (SettingsRow *backupRow = row(key))
            backupRow->setBusy(busy);
    }
}

} // namespace korvi::settings
