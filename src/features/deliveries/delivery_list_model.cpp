/*
 * Holds the delivery rows for a list view, with a lookup from customer id to name built from the
 * customers passed alongside. setRows replaces both inside a model reset, and data() turns each
 * delivery into its name, its day-and-state subtitle and its details.
 */
#include "features/deliveries/delivery_list_model.h"

#include "features/deliveries/delivery_labels.h"

namespace korvi::deliveries {

using namespace Qt::StringLiterals;

void DeliveryListModel::setRows(const QList<data::Delivery> &deliveries, const QList<data::Customer> &customers)
{
    // The reset brackets both replacements so an attached view never reads deliveries against the
    // previous names; a customer id given twice keeps the last name inserted.
    beginResetModel();
    m_deliveries = deliveries;
    m_names.clear();
    for (const data::Customer &customer : customers)
        m_names.insert(customer.id, customer.name);
    endResetModel();
}

int DeliveryListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_deliveries.size());
}

QVariant DeliveryListModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gives an empty QVariant instead of reaching at().
    if (!index.isValid() || index.row() >= m_deliveries.size())
        return {};
    const data::Delivery &delivery = m_deliveries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // A delivery whose customer was not among those passed to setRows reads "—".
        return m_names.value(delivery.customerId, u"—"_s);
    case SubtitleRole:
        // For example "DD/MM/YYYY · Livrée", the day taken in local time.
        return QString(deliveryDay(delivery.scheduledAt) + u" · "_s + deliveryStatusLabel(delivery.status));
    case DetailsRole:
        // No details becomes an empty string, which the tile delegate reads as "no third line".
        return delivery.details.value_or(QString());
    default:
        return {};
    }
}

} // namespace korvi::deliveries
