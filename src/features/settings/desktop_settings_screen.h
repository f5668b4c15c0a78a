#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/settings_table.h"
#include "data/local/tables/users_table.h"
#include "data/repositories/settings/settings_repository.h"

#include <QFuture>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
template<class T>
class AsyncEntry;
} // namespace korvi::app

namespace korvi::settings {

class SettingsGroup;
class SettingsRow;
enum class PromptInput;

// "/settings": the administrator's settings page inside the desktop frame. Five groups
// (the shop, the cloud account, the till and receipts, the backup, the application) of
// rows that each show one value and edit it in a small dialog, or open another screen,
// or run a backup, restore, reset or logo action. Each edit writes only the value it
// changed. A cashier sees only "Réservé à l'administrateur"; while the settings row is
// not there the page shows a spinner.
class DesktopSettingsScreen : public QWidget
{
    Q_OBJECT

public:
    DesktopSettingsScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~DesktopSettingsScreen() override;

    // The row named `key` ("settings-shop-name", "settings-tax", ...), or null.
    SettingsRow *row(const QString &key) const;
    // True while a backup export or restore runs; the two backup rows ignore taps then.
    bool isBusy() const { return m_busy; }

private:
    QWidget *buildContent();
    SettingsRow *addRow(SettingsGroup *group, const QString &key, const QString &emoji, const QString &title,
                        std::function<void()> tap);
    void rebuild();
    void fillShopGroup(const data::Setting &setting);
    void fillCloudGroup();
    void fillTillGroup(const data::Setting &setting);

    // Opens the dialog of `title` filled with `initial`, then hands the typed text to
    // `apply` unless the dialog was cancelled or the screen is gone.
    void prompt(const QString &title, const QString &initial, PromptInput input,
                std::function<void(const QString &)> apply);
    // Writes one value; a failure says so at the bottom of the window.
    void write(const QFuture<void> &change);
    void editText(const QString &key, data::SettingsField field, std::optional<QString> current);
    void editTaxRate();
    void editThreshold();
    void editDailyGoal();
    void toggleKeySound();
    void runBackup(const std::function<QFuture<void>()> &action);
    void setBusy(bool busy);

    app::AppContainer &m_container;
    app::Router &m_router;
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> m_settings;
    std::shared_ptr<core::LiveSource<QList<data::User>>> m_users;
    std::shared_ptr<app::AsyncEntry<std::optional<qint64>>> m_dailyGoal;
    std::shared_ptr<app::AsyncEntry<bool>> m_keySound;
    // The row shown at the last rebuild: what the dialogs start from.
    std::optional<data::Setting> m_row;
    bool m_busy = false;

    QStackedLayout *m_pages = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_adminOnly = nullptr;
};

} // namespace korvi::settings
