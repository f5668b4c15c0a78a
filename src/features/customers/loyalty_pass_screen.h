#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace korvi::app {
class AppContainer;
}
namespace korvi::ui {
class QrView;
}

namespace korvi::customers {

// A customer's loyalty card as the till reads it: the shop and the holder on a dark
// header with the tier chip, the QR code of "KORVI-FID:" + id, the same code as the
// card's reference with a copy button, and "Partager la carte PDF", which builds the
// 90 × 55 mm card on a worker and hands it to the share dialog. It shows what it is
// given and reads nothing from the shop.
class LoyaltyPassScreen : public QWidget
{
    Q_OBJECT

public:
    LoyaltyPassScreen(app::AppContainer &container, QString shopName, QString customerName, QString customerId,
                      std::optional<QString> tierLabel, std::function<void()> onBack, QWidget *parent = nullptr);

    QString code() const { return m_code; }
    bool isBusy() const { return m_busy; }
    ui::QrView *qrView() const { return m_qr; }
    QLabel *referenceLabel() const { return m_reference; }
    QLabel *tierChip() const { return m_tier; }
    QPushButton *shareButton() const { return m_share; }

    void copyReference();
    void share();

private:
    QWidget *buildPass();
    void setBusy(bool busy);

    app::AppContainer &m_container;
    QString m_shopName;
    QString m_customerName;
    QString m_customerId;
    std::optional<QString> m_tierLabel;
    QString m_code;
    bool m_busy = false;
    ui::QrView *m_qr = nullptr;
    QLabel *m_reference = nullptr;
    QLabel *m_tier = nullptr;
    QPushButton *m_share = nullptr;
};

} // namespace korvi::customers
