#pragma once

#include <QFuture>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::services {

// One line of the service ticket as typed: trimmed name, quantity in thousandths
// (at least 1) and unit price (at least 0).
struct ServiceLineResult
{
    QString name{};
    qint64 qtyMilli = 0;
    qint64 unitPrice = 0;

    friend bool operator==(const ServiceLineResult &, const ServiceLineResult &) = default;
};

// The content of the sheet on which a ticket line is typed or edited. The preview
// shows "quantity × price = total" while both read; the button is enabled only when
// the name is not blank, the quantity reads above 0 and the price reads at least 0.
class ServiceLineSheet : public QWidget
{
    Q_OBJECT

public:
    ServiceLineSheet(const QString &initialName, std::optional<qint64> initialUnitPrice, qint64 initialQtyMilli,
                     bool isEditing, QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *qtyField() const { return m_qty; }
    QLineEdit *priceField() const { return m_price; }
    QLabel *preview() const { return m_preview; }
    QPushButton *saveButton() const { return m_save; }

    // The line as the fields read now, or none when it cannot be saved.
    std::optional<ServiceLineResult> line() const;
    // Emits saved() when the line can be saved.
    void save();

signals:
    void saved(const korvi::services::ServiceLineResult &result);

private:
    void refresh();

    QLineEdit *m_name;
    QLineEdit *m_qty;
    QLineEdit *m_price;
    QLabel *m_priceError;
    QLabel *m_preview;
    QPushButton *m_save;
};

// Opens the line sheet over the window of `context`; yields the line, or none when
// the sheet is dismissed.
QFuture<std::optional<ServiceLineResult>> showServiceLineSheet(QWidget *context,
                                                               const std::optional<QString> &initialName = {},
                                                               std::optional<qint64> initialUnitPrice = {},
                                                               qint64 initialQtyMilli = 1000, bool isEditing = false);

} // namespace korvi::services

Q_DECLARE_METATYPE(korvi::services::ServiceLineResult)
