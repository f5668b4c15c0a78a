#pragma once

#include "features/shops/shops_hooks.h"

#include <QFuture>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::app {
class AppContainer;
}
namespace korvi::ui {
class Spinner;
}

namespace korvi::shops {

// "Ajouter une boutique": the new shop's name, then what it sells, then the shop is
// made with the signed-in administrator (same name, same PIN). Its id is drawn once,
// when the sheet opens, so that a failed attempt and the next one prepare the same
// database. While it works the sheet cannot be left.
class AddShopSheet : public QWidget
{
    Q_OBJECT

public:
    AddShopSheet(app::AppContainer &container, ShopsHooks hooks, QWidget *parent = nullptr);

    const QString &shopId() const { return m_shopId; }
    QLineEdit *nameField() const { return m_name; }
    QLabel *nameError() const { return m_nameError; }
    QLabel *errorLabel() const { return m_error; }
    QPushButton *submitButton() const { return m_submit; }
    QPushButton *cancelButton() const { return m_cancel; }
    bool isBusy() const { return m_busy; }

    void submit();

signals:
    void created();
    void cancelled();

private:
    void create(const QString &name, const std::optional<core::BusinessType> &type);
    void setBusy(bool busy);
    void fail(const QString &text);

    app::AppContainer &m_container;
    ShopsHooks m_hooks;
    QString m_shopId;
    bool m_busy = false;

    QLineEdit *m_name = nullptr;
    QLabel *m_nameError = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_submit = nullptr;
    ui::Spinner *m_spinner = nullptr;
    QPushButton *m_cancel = nullptr;
};

// Opens the sheet over the window of `from`; true once a shop was created, false when
// it was closed without one.
QFuture<bool> showAddShopSheet(QWidget *from, app::AppContainer &container, ShopsHooks hooks);

} // namespace korvi::shops
