#pragma once

#include "data/local/tables/customers_table.h"

#include <QWidget>
#include <functional>

namespace korvi::common {

// The customer chosen for a sale: a light violet tile with a violet border, the name in
// bold violet, the phone below it when there is one, and a cross ("customer-clear")
// that calls `onClear`.
class SelectedCustomerTile : public QWidget
{
    Q_OBJECT

public:
    SelectedCustomerTile(const data::Customer &customer, std::function<void()> onClear, QWidget *parent = nullptr);

    const data::Customer &customer() const { return m_customer; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    data::Customer m_customer;
};

} // namespace korvi::common
