#pragma once

#include "data/repositories/reports/top_product.h"
#include "features/reports/report_section_rows.h"

#include <QList>

namespace korvi::reports {

// "Top produits": one row per product, best first: its emoji, its name, a bar of its
// revenue against the best one's, and the revenue. "Aucune donnée" without products.
class ReportTopProducts : public ReportSectionRows
{
    Q_OBJECT

public:
    explicit ReportTopProducts(QWidget *parent = nullptr);

    void setProducts(const QList<data::TopProduct> &products);

private:
    QList<data::TopProduct> m_products;
    bool m_shown = false;
};

} // namespace korvi::reports
