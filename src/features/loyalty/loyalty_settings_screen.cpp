/*
 * Builds the loyalty settings page in a stacked layout: index 0 is a spinner, and index 1 is the
 * view, added the first time the settings live source yields a row. Each change signal of that
 * source runs showSettings again, which copies the row into m_loaded and gives its parsed tiers to
 * the view. A save from the view builds a whole SettingsUpdate from m_loaded with only the tiers
 * replaced, and runs it through ui::runAction, whose busy hook locks the view while the write is
 * pending. A non-administrator gets only a centred label, so m_stack, m_settings and m_view stay
 * null.
 */
#include "features/loyalty/loyalty_settings_screen.h"

#include "features/loyalty/loyalty_settings_view.h"
#include "l10n/app_localizations.h"
#include "data/repositories/settings/settings_repository.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/desktop_page.h"
#include "ui/loading_state.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::loyalty {

using namespace Qt::StringLiterals;

LoyaltySettingsScreen::LoyaltySettingsScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
{
    setObjectName(u"LoyaltySettingsScreen"_s);
    // The role is checked once here and nothing in this class rebuilds the page if it changes,
    // which is why save checks isAdmin again before each write.
    if (!isAdmin()) {
        // The router keeps cashiers away; this page does not rely on it.
        auto *column = new QVBoxLayout(this);
        QLabel *label = ui::styledLabel(l10n::AppLocalizations::of().adminOnly(),
                                        ui::AppText::po(600, 15, ui::colors::bodyGrey), u"admin-only-text"_s);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        return;
    }
    m_stack = new QStackedLayout(this);
    // This spinner is index 0 of the stack, and the view becomes index 1 once a row arrives.
    m_stack->addWidget(new ui::LoadingState(QString()));
    m_settings = container.settingsProvider();
    // The connection is made before the first showSettings, so a row that is not ready yet still
    // replaces the spinner when the source later signals.
    connect(m_settings.get(), &core::LiveSourceBase::changed, this, &LoyaltySettingsScreen::showSettings);
    showSettings();
}

LoyaltySettingsScreen::~LoyaltySettingsScreen() = default;

bool LoyaltySettingsScreen::isAdmin() const
{
    return m_container.authControllerProvider().state().isAdmin();
}

void LoyaltySettingsScreen::showSettings()
{
    // A row that is loading, missing or unreadable keeps the spinner.
    const core::AsyncValue<std::optional<data::Setting>> &value = m_settings->value();
    // A source that is loading or failed has no value, and a missing row is an empty optional; in
    // either case m_loaded and the view are left as they were.
    if (!value.hasValue() || !value.value())
        return;
    // This copy is refreshed on every change, so that save writes the other columns back as they
    // are now and not as they were first read.
    m_loaded = value.value();
    // The view is created once; later changes only reset its tiers.
    if (!m_view) {
        m_view = new LoyaltySettingsView({.save = [this](const QList<core::LoyaltyTier> &tiers) { save(tiers); },
                                          .back = [this] { back(); }});
        m_stack->addWidget(new ui::DesktopPage(m_view));
        m_stack->setCurrentIndex(1);
    }
    // This also runs after this screen's own successful save, since the page redraws only from the
    // source; setTiers skips the rebuild when the list is unchanged.
    m_view->setTiers(core::parseLoyaltyTiers(m_loaded->loyaltyTiers));
}

void LoyaltySettingsScreen::setSaving(bool saving)
{
    // m_saving is the guard that save reads, while the view's busy flag only gates its own
    // buttons.
    m_saving = saving;
    if (m_view)
        m_view->setBusy(saving);
}

void LoyaltySettingsScreen::save(const QList<core::LoyaltyTier> &tiers)
{
    // A save is dropped while another is pending, before the row is read, or for a
    // non-administrator.
    if (m_saving || !m_loaded || !isAdmin())
        return;
    const data::Setting &row = *m_loaded;
    // The other columns are written back as they were read.
    const data::SettingsUpdate update{
        .shopName = row.shopName,
        .shopPhone = row.shopPhone,
        .mmMvola = row.mmMvola,
        .mmOrange = row.mmOrange,
        .mmAirtel = row.mmAirtel,
        .receiptFooter = row.receiptFooter,
        .defaultLowStockThreshold = row.defaultLowStockThreshold,
        .taxRateBp = row.taxRateBp,
        .loyaltyTiers = tiers.isEmpty() ? std::nullopt : std::optional(core::encodeLoyaltyTiers(tiers)),
        .shopAddress = row.shopAddress,
        .shopNif = row.shopNif,
        .shopStat = row.shopStat,
    };
    // The success callback is empty because the new tiers reach the view only through
    // showSettings. On failure m_loaded is untouched, so the view keeps showing the stored tiers
    // under the message.
    ui::runAction(this, m_container.settingsRepositoryProvider()->updateSettings(update), [] {},
                  ui::ActionHooks{.busy = [this](bool busy) { setSaving(busy); },
                                  .failed = [this](const QString &why) {
                                      ui::SnackBar::showMessage(this, u"Paliers non enregistrés. "_s + why);
                                  }});
}

void LoyaltySettingsScreen::back()
{
    // When pop reports false, the page goes to the settings route instead.
    if (!m_router.pop())
        m_router.go(u"/settings"_s);
}

} // namespace korvi::loyalty
