#pragma once

#include "core/account/account_state.h"
#include "features/shops/shops_hooks.h"

#include <QFuture>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QTimer;
class QVBoxLayout;

namespace korvi::app {
class AppContainer;
}

namespace korvi::shops {

// "Changer de boutique": the awake shops of the account (the active one outlined with a
// check mark, the others with a chevron), then, once one is chosen, its name and the
// field "Ton code" for the administrator PIN. "Continuer" (or Enter) switches; a
// refusal shows "Code incorrect" under the field and the sheet stays. Choosing a shop
// while a sale is being rung up first says what becomes of it. The sheet follows the
// account while it is open.
class ShopSwitcherSheet : public QWidget
{
    Q_OBJECT

public:
    ShopSwitcherSheet(app::AppContainer &container, const std::optional<QString> &chosenShopId, ShopsHooks hooks,
                      QWidget *parent = nullptr);

    // The shop whose code is asked, if any.
    const std::optional<core::ShopEntry> &chosen() const { return m_chosen; }
    QLineEdit *codeField() const { return m_code; }
    QLabel *codeError() const { return m_error; }
    QPushButton *continueButton() const { return m_continue; }
    QPushButton *cancelButton() const { return m_cancel; }
    bool isBusy() const { return m_busy; }

    // Takes `shop` as the one to enter, after the warning when a sale is in progress.
    void choose(const core::ShopEntry &shop);
    void confirm();

signals:
    // The switch happened: the sheet is done, the caller says where the user is.
    void switched(const QString &shopName);
    void cancelled();

private:
    void showList();
    void take(const core::ShopEntry &shop);
    void setBusy(bool busy);
    void showError(const QString &text);
    void countDown();

    app::AppContainer &m_container;
    ShopsHooks m_hooks;
    std::optional<core::ShopEntry> m_chosen;
    bool m_busy = false;

    QStackedLayout *m_pages = nullptr;
    QVBoxLayout *m_list = nullptr;
    QLabel *m_shopName = nullptr;
    QLineEdit *m_code = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_continue = nullptr;
    QPushButton *m_cancel = nullptr;
    QTimer *m_wait = nullptr;
};

// Opens the switcher as a bottom sheet over the window of `from`, on `chosenShopId`
// when it is awake and not the active shop, on the list otherwise. After a switch it
// says "Tu es dans " and the shop's name at the bottom of the window.
void showShopSwitcherSheet(QWidget *from, app::AppContainer &container, const std::optional<QString> &chosenShopId,
                           ShopsHooks hooks);

} // namespace korvi::shops
