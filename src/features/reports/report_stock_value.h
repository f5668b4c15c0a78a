#pragma once

#include "core/stock/stock_status.h"

#include <QWidget>

class QLabel;

namespace korvi::reports {

// "Valeur du stock", as it stands today: the money tied up at purchase price, what the
// stock brings in when all of it sells at the shown prices, the margin between the two
// and the number of products in stock.
class ReportStockValue : public QWidget
{
    Q_OBJECT

public:
    explicit ReportStockValue(QWidget *parent = nullptr);

    void setValue(const core::StockValue &value);

    QLabel *costLabel() const { return m_cost; }
    QLabel *saleLabel() const { return m_sale; }
    QLabel *marginLabel() const { return m_margin; }
    QLabel *countLabel() const { return m_count; }

private:
    QLabel *m_cost;
    QLabel *m_sale;
    QLabel *m_margin;
    QLabel *m_count;
};

} // namespace korvi::reports
