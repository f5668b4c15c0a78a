#pragma once

#include "features/products/catalogue/catalogue_entry.h"

#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace korvi::products {

// The panel beside the product table that shows one product ("product-detail-panel",
// 300 wide): its picture, name and category, a close cross, then its barcode (when it
// has one), prices, margin and stock with the threshold; for an administrator the
// buttons "Entrée de stock" and "Modifier". It only shows what it is given.
class ProductDetailPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int panelWidth = 300;

    explicit ProductDetailPanel(QWidget *parent = nullptr);

    void setProduct(const CatalogueEntry &entry, const std::optional<QString> &categoryName, const QString &emoji,
                    bool administrator);

signals:
    void closeRequested();
    void stockEntryRequested();
    void editRequested();

private:
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
};

} // namespace korvi::products
