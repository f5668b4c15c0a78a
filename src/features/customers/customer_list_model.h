#pragma once

#include "data/local/tables/customers_table.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace korvi::customers {

// The customers of "Tous": every active customer, in the order given (by name), or,
// while a search text is set, those whose name in lower case contains the trimmed text
// in lower case (accents are not folded). The lower-case names are made once per list,
// so that a search through thousands of customers follows the typing. The display role
// is the name.
class CustomerListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { CustomerIdRole = Qt::UserRole + 1, PhoneRole };

    using QAbstractListModel::QAbstractListModel;

    void setCustomers(const QList<data::Customer> &customers);
    void setSearch(const QString &text);

    // The customers shown, in order.
    const QList<data::Customer> &shown() const { return m_shown; }
    const data::Customer &customerAt(int row) const { return m_shown.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void filter();

    QList<data::Customer> m_all;
    QList<QString> m_lowerNames;
    QString m_query;
    QList<data::Customer> m_shown;
};

} // namespace korvi::customers
