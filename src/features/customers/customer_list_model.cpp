/*
 * Keeps the full customer list with a lower-cased copy of each name at the same index, and derives
 * the shown rows from them. setCustomers and setSearch both end in filter, which rebuilds the
 * shown list and resets the model around the swap, so the views reread every row.
 */
#include "features/customers/customer_list_model.h"

#include "l10n/app_localizations.h"

namespace korvi::customers {

void CustomerListModel::setCustomers(const QList<data::Customer> &customers)
{
    m_all = customers;
    // m_lowerNames must stay index-aligned with m_all, because filter reads both with the same i.
    m_lowerNames.clear();
    m_lowerNames.reserve(customers.size());
    for (const data::Customer &customer : customers)
        m_lowerNames.append(customer.name.toLower());
    filter();
}

void CustomerListModel::setSearch(const QString &text)
{
    const QString query = text.trimmed().toLower();
    // A query that is unchanged after trimming, e.g. "ana " typed after "ana", skips the filter
    // and the model reset.
    if (query == m_query)
        return;
    m_query = query;
    filter();
}

void CustomerListModel::filter()
{
    QList<data::Customer> shown;
    if (m_query.isEmpty()) {
        shown = m_all;
    } else {
        for (qsizetype i = 0; i < m_all.size(); ++i) {
            if (m_lowerNames.at(i).contains(m_query))
                shown.append(m_all.at(i));
        }
    }
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
}

int CustomerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant CustomerListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const data::Customer &customer = m_shown.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return customer.name;
    case CustomerIdRole:
        return customer.id;
    case PhoneRole:
        return customer.phone.value_or(QString());
    case Qt::AccessibleDescriptionRole:
        return l10n::AppLocalizations::of().customerActionsHint();
    default:
        return {};
    }
}

} // namespace korvi::customers
