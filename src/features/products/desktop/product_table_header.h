#pragma once

#include <QHeaderView>

namespace korvi::products {

// The header row of the product table: each label in the colour and alignment that
// the model gives (the sorted column in the accent colour with its arrow), on white,
// over a thin line.
class ProductTableHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit ProductTableHeader(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

} // namespace korvi::products
