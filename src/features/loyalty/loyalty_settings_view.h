#pragma once

#include "core/loyalty/loyalty_tier.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace korvi::ui {
class AppTopBar;
} // namespace korvi::ui

namespace korvi::loyalty {

// The loyalty page itself: what loyalty does, the tiers as the settings row holds
// them (or the suggested ones to switch it on), and the buttons that change them.
// It keeps no list of its own: every change hands the whole new list to `save`,
// and the page shows the tiers it is given next.
class LoyaltySettingsView : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void(const QList<core::LoyaltyTier> &)> save;
        std::function<void()> back;
    };

    explicit LoyaltySettingsView(Actions actions, QWidget *parent = nullptr);

    // Bronze from 100 000 Ar at 2 %, Argent from 300 000 Ar at 5 %, Or from
    // 1 000 000 Ar at 8 %.
    static QList<core::LoyaltyTier> suggestedTiers();

    void setTiers(const QList<core::LoyaltyTier> &tiers);
    const QList<core::LoyaltyTier> &tiers() const { return m_tiers; }
    // While a write runs, nothing else can be changed.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    // Opens the tier dialog on the tier at `index`, or empty for a new one; a tier it
    // gives replaces that one, or goes at the end.
    void editTier(std::optional<int> index);
    // Saves the list without the tier at `index`, at once.
    void deleteTier(int index);
    void useSuggestedTiers();

    ui::AppTopBar *topBar() const { return m_topBar; }

private:
    QWidget *tierRow(int index, const core::LoyaltyTier &tier);
    void rebuildRows();

    Actions m_actions;
    QList<core::LoyaltyTier> m_tiers;
    bool m_busy = false;
    ui::AppTopBar *m_topBar;
    QWidget *m_off;
    QPushButton *m_defaults;
    QPushButton *m_add;
    QWidget *m_rows;
    QVBoxLayout *m_rowsLayout;
};

} // namespace korvi::loyalty
