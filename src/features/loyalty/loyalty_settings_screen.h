#pragma once

#include "core/live/live_source.h"
#include "core/loyalty/loyalty_tier.h"
#include "data/local/tables/settings_table.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::loyalty {

class LoyaltySettingsView;

// "/settings/loyalty": the loyalty tiers of the shop, kept in its settings row. Only
// an administrator sees them (a cashier who reaches the page reads that it is
// reserved). Until the row is read, a spinner. Every change rewrites the row at
// once with the new list (none when it is empty, which turns loyalty off); a failed
// write keeps the stored tiers and says so at the bottom of the window.
class LoyaltySettingsScreen : public QWidget
{
    Q_OBJECT

public:
    LoyaltySettingsScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~LoyaltySettingsScreen() override;

    // Null for a cashier, and until the settings row is read.
    LoyaltySettingsView *view() const { return m_view; }
    bool isSaving() const { return m_saving; }

    void save(const QList<core::LoyaltyTier> &tiers);
    void back();

private:
    bool isAdmin() const;
    void showSettings();
    void setSaving(bool saving);

    app::AppContainer &m_container;
    app::Router &m_router;
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> m_settings;
    std::optional<data::Setting> m_loaded;
    bool m_saving = false;
    QStackedLayout *m_stack = nullptr;
    LoyaltySettingsView *m_view = nullptr;
};

} // namespace korvi::loyalty
