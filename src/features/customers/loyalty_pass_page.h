#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/settings_table.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;

namespace korvi::app {
class AppContainer;
}

namespace korvi::customers {

class LoyaltyPassScreen;

// The page a customer's loyalty card opens on: it waits for the shop's settings (a
// spinner), offers "Réessayer" when they cannot be read, then shows the
// LoyaltyPassScreen under the shop's name ("Korvi+" without a settings row).
class LoyaltyPassPage : public QWidget
{
    Q_OBJECT

public:
    LoyaltyPassPage(app::AppContainer &container, QString customerName, QString customerId,
                    std::optional<QString> tierLabel, std::function<void()> onBack, QWidget *parent = nullptr);

    // The pass, once the settings are read; null before.
    LoyaltyPassScreen *pass() const { return m_pass; }
    // Reads the settings again.
    void retry();

private:
    void watch();
    void showState();

    app::AppContainer &m_container;
    QString m_customerName;
    QString m_customerId;
    std::optional<QString> m_tierLabel;
    std::function<void()> m_onBack;
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> m_settings;
    QStackedLayout *m_pages;
    QWidget *m_loading;
    QWidget *m_failed;
    LoyaltyPassScreen *m_pass = nullptr;
};

} // namespace korvi::customers
