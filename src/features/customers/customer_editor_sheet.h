#pragma once

#include "data/local/tables/customers_table.h"

#include <QFuture>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::customers {

// What the customer editor gives back: the trimmed name, and the phone, address and
// tax number trimmed, none when blank.
struct CustomerDraft
{
    std::optional<QString> address{};
    QString name{};
    std::optional<QString> nif{};
    std::optional<QString> phone{};

    friend bool operator==(const CustomerDraft &, const CustomerDraft &) = default;
};

// The content of the sheet on which a customer's name, phone, address and tax number
// are typed: "Nouveau client" for a creation, "Modifier" for an edit. It stores nothing:
// "Enregistrer" (or Enter), enabled while the trimmed name is not empty, emits saved()
// and the caller writes the customer.
class CustomerEditorSheet : public QWidget
{
    Q_OBJECT

public:
    explicit CustomerEditorSheet(const std::optional<data::Customer> &customer, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *phoneField() const { return m_phone; }
    QLineEdit *addressField() const { return m_address; }
    QLineEdit *nifField() const { return m_nif; }
    QPushButton *saveButton() const { return m_save; }

    // Emits saved() when the name is filled.
    void save();

signals:
    void saved(const korvi::customers::CustomerDraft &draft);

private:
    QLabel *m_title;
    QLineEdit *m_name;
    QLineEdit *m_phone;
    QLineEdit *m_address;
    QLineEdit *m_nif;
    QPushButton *m_save;
};

// Opens the editor as a bottom sheet over the window of `context`, filled from
// `customer` (none for a creation); yields the entry, or none when dismissed.
QFuture<std::optional<CustomerDraft>> editCustomer(QWidget *context, const std::optional<data::Customer> &customer);

} // namespace korvi::customers

Q_DECLARE_METATYPE(korvi::customers::CustomerDraft)
