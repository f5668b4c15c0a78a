#pragma once

#include <QFuture>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace korvi::app {
class AppContainer;
}

namespace korvi::cashier {

// The content of the opening sheet: the float in the drawer ("cash-float-field",
// "0" at first) and "Ouvrir" ("cash-open-button"). It opens a session for the
// signed-in user and tells opened() when a session is open, also when another one
// was opened meanwhile. Any other failure is shown and the sheet stays usable.
class OpenCashSessionSheet : public QWidget
{
    Q_OBJECT

public:
    explicit OpenCashSessionSheet(app::AppContainer &container, QWidget *parent = nullptr);

    QLineEdit *floatField() const { return m_float; }
    bool isBusy() const { return m_busy; }

    // "Ouvrir": nothing while an opening is under way or when nobody is signed in.
    void open();

signals:
    void opened();

private:
    void setBusy(bool busy);

    app::AppContainer &m_container;
    QLineEdit *m_float;
    QPushButton *m_open;
    bool m_busy = false;
};

// Asks the opening float over the window of `from` and opens a session; yields true
// when a session was opened or was already open, false when the sheet was dismissed.
QFuture<bool> showOpenCashSessionSheet(QWidget *from, app::AppContainer &container);

} // namespace korvi::cashier
