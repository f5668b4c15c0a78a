#pragma once

#include "features/cashier/till/catalog_index.h"

#include <QListView>
#include <QPersistentModelIndex>
#include <memory>

class QTimer;

namespace korvi::cashier {

class ProductCard;

// The grid of product tiles of the till: tiles at most 220 wide and 176 high, 12
// apart, as many per row as the width takes. It shows rows of a CatalogIndex; a new
// selection of rows or a new index replaces the model's content without making any
// widget, so a search over thousands of products stays quick. A click on a tile
// emits productClicked. One tile may be marked as chosen from the keyboard.
class ProductGrid : public QListView
{
    Q_OBJECT

public:
    explicit ProductGrid(QWidget *parent = nullptr);
    ~ProductGrid() override;

    // The index and the rows of it to show, in order.
    void setRows(std::shared_ptr<const CatalogIndex> catalog, QList<qsizetype> rows);

    int tileCount() const;
    // The product of a tile.
    const data::Product &productAt(int tile) const;
    // The tile whose key is "product-card-" and the id; invalid when not shown.
    QModelIndex cardIndex(const QString &productId) const;
    // The width of one tile as laid out now.
    int tileWidth() const;

    // The tile marked as the one Enter adds (-1 for none), brought into view.
    void setChosenTile(int tile);
    int chosenTile() const;

signals:
    void productClicked(const data::Product &product);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    class Model;

    void fitTiles();

    Model *m_model;
    ProductCard *m_card;
    QTimer *m_tooltip;
    QPersistentModelIndex m_hovered;
};

} // namespace korvi::cashier
