#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/customers_table.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::ui {
class Spinner;
}

namespace korvi::publicity {

class PhotoPreview;

// The administrator's promotion page at "/publicity": a photo prepared for a chat, a
// message and one customer with a valid phone number; the photo is saved where the
// user wants it and a chat with the customer opens with the message typed in. The
// program sends nothing itself. Other users see only that the page is the
// administrator's.
//
// One action at a time (choosing or saving the photo, opening the chat): while it runs
// every control is disabled. A change of the active shop empties the form; an action
// started before it then changes nothing on the new form.
class PublicityScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maxMessageLength = 1000;
    // Where each customer line keeps its key ("publicity-client-" and the id).
    static constexpr int keyRole = Qt::UserRole + 1;
    static constexpr int idRole = Qt::UserRole + 2;

    PublicityScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);

    bool isBusy() const { return m_busy; }
    const std::optional<QString> &photoPath() const { return m_photoPath; }
    const std::optional<QString> &selectedCustomerId() const { return m_selectedId; }
    QPushButton *photoButton() const { return m_photoButton; }
    QPushButton *savePhotoButton() const { return m_saveButton; }
    QPlainTextEdit *messageField() const { return m_message; }
    QLineEdit *searchField() const { return m_search; }
    QPushButton *shareButton() const { return m_share; }
    QListView *customerList() const { return m_list; }
    QPushButton *changeCustomerButton() const { return m_changeCustomer; }
    PhotoPreview *preview() const { return m_preview; }
    QWidget *lockedView() const { return m_locked; }
    // The text under the list: empty when the list shows customers.
    QString listStateText() const;

private:
    QWidget *buildLocked();
    QWidget *buildForm();
    bool allowed() const;
    void showAccess();
    void setBusy(bool busy);
    void refresh();
    void refreshCustomers();
    void reloadCustomers();
    void onShopMaybeChanged();
    void reset();
    std::optional<data::Customer> selectedCustomer() const;
    void pick();
    void savePhoto();
    void send();

    app::AppContainer &m_container;
    app::Router &m_router;
    std::shared_ptr<core::LiveSource<QList<data::Customer>>> m_customers;
    std::optional<QString> m_shopId;
    std::optional<QString> m_photoPath;
    std::optional<QString> m_selectedId;
    QString m_query;
    bool m_busy = false;
    int m_generation = 0;

    QWidget *m_locked;
    QWidget *m_form;
    PhotoPreview *m_preview;
    QPushButton *m_photoButton;
    QPushButton *m_saveButton;
    QPlainTextEdit *m_message;
    QLabel *m_counter;
    QWidget *m_searchPart;
    QLineEdit *m_search;
    QWidget *m_loadingBar;
    QLabel *m_listState;
    QPushButton *m_retry;
    QListView *m_list;
    QStandardItemModel *m_model;
    QWidget *m_selectedCard;
    QLabel *m_selectedName;
    QLabel *m_selectedPhone;
    QPushButton *m_changeCustomer;
    // Under the scrolling form: the main button and its progress.
    QWidget *m_shareBar;
    QPushButton *m_share;
    ui::Spinner *m_spinner;
};

} // namespace korvi::publicity
