#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <optional>

namespace korvi::customers {

// One line of "À recouvrer": who owes, how much and since when.
struct DebtRow
{
    QString customerId;
    // "—" when the id names no active customer.
    QString name;
    std::optional<QString> phone;
    qint64 amount = 0;
    qint64 ageDays = 0;

    bool operator==(const DebtRow &other) const = default;
};

// The debtors of the shop, oldest debt first; DebtRowDelegate draws them. The display
// role is the name.
class DebtListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { CustomerIdRole = Qt::UserRole + 1, AmountRole, AgeRole };

    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<DebtRow> rows);
    const QList<DebtRow> &rows() const { return m_rows; }
    const DebtRow &rowAt(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<DebtRow> m_rows;
};

} // namespace korvi::customers
