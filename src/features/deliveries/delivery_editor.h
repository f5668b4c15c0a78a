#pragma once

#include "data/local/tables/customers_table.h"
#include "data/local/tables/deliveries_table.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::deliveries {

// What the editor asks to be written: the customer (the delivery's own when editing),
// the day and time, the state and the two texts as typed.
struct DeliveryDraft
{
    QString customerId{};
    QDateTime scheduledAt{};
    QString status{};
    QString details{};
    QString trackingNote{};
};

// The content of the sheet that plans a delivery or edits one. A new delivery starts
// with the first customer, 24 hours from `now`, "Prévue"; an existing one with its own
// values, its customer fixed. "ENREGISTRER" hands the draft to `write`; when the write
// is done the editor emits saved(); when it fails the sheet stays open and says so.
class DeliveryEditor : public QWidget
{
    Q_OBJECT

public:
    using Write = std::function<QFuture<void>(const DeliveryDraft &)>;

    DeliveryEditor(const std::optional<data::Delivery> &delivery, const QList<data::Customer> &customers,
                   const QDateTime &now, Write write, QWidget *parent = nullptr);

    void save();
    void pickDate();

    DeliveryDraft draft() const;
    bool isSaving() const { return m_saving; }
    QComboBox *customerBox() const { return m_customer; }
    QPushButton *dateButton() const { return m_date; }
    QComboBox *statusBox() const { return m_status; }
    QLineEdit *detailsField() const { return m_details; }
    QLineEdit *trackingField() const { return m_tracking; }
    QLabel *errorLabel() const { return m_error; }
    QPushButton *saveButton() const { return m_save; }

signals:
    void saved();

private:
    void showDate();
    void setSaving(bool saving);

    Write m_write;
    QDateTime m_scheduledAt;
    bool m_saving = false;
    QComboBox *m_customer;
    QPushButton *m_date;
    QComboBox *m_status;
    QLineEdit *m_details;
    QLineEdit *m_tracking;
    QLabel *m_error;
    QPushButton *m_save;
};

} // namespace korvi::deliveries
