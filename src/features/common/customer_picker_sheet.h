#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/customers_table.h"

#include <QFuture>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

namespace korvi::data {
class CustomersRepository;
}

namespace korvi::common {

class CustomerPicker;

// The content of the sheet that chooses the customer of a sale: the title "Choisir un
// client" over a CustomerPicker without a customer. The customer chosen there, listed,
// scanned or just created, is emitted by picked(); a dropped choice is ignored.
class CustomerPickerSheet : public QWidget
{
    Q_OBJECT

public:
    CustomerPickerSheet(std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers,
                        std::shared_ptr<data::CustomersRepository> repository, QWidget *parent = nullptr);

    CustomerPicker *picker() const { return m_picker; }

signals:
    void picked(const data::Customer &customer);

private:
    CustomerPicker *m_picker;
};

// Opens the sheet over the window of `screen`; yields the customer chosen, or none when
// the sheet is dismissed.
QFuture<std::optional<data::Customer>> pickCustomer(QWidget *screen,
                                                    std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers,
                                                    std::shared_ptr<data::CustomersRepository> repository);

} // namespace korvi::common
