#pragma once

#include "data/local/tables/customers_table.h"
#include "data/local/tables/deliveries_table.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

namespace korvi::deliveries {

// The deliveries in the order given (earliest first), each with the name of its
// customer among the active ones ("—" when it is not there).
class DeliveryListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { SubtitleRole = Qt::UserRole + 1, DetailsRole };

    using QAbstractListModel::QAbstractListModel;

    void setRows(const QList<data::Delivery> &deliveries, const QList<data::Customer> &customers);

    int rowCount(const QModelIndex &parent = {}) const override;
    // Display: the customer's name; SubtitleRole: "DD/MM/YYYY · state";
    // DetailsRole: the details, empty when there are none.
    QVariant data(const QModelIndex &index, int role) const override;

    const data::Delivery &deliveryAt(int row) const { return m_deliveries.at(row); }

private:
    QList<data::Delivery> m_deliveries;
    QHash<QString, QString> m_names;
};

} // namespace korvi::deliveries
