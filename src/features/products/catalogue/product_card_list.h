#pragma once

#include "features/products/catalogue/product_card_item.h"

#include <QListView>

namespace korvi::products {

// The catalogue cards of the products list, one per item, 11 apart, drawn by a
// delegate rather than built as widgets so that thousands of products stay fast. The
// list is as tall as its cards (the page around it scrolls). When tappable, a click on
// a card emits cardClicked with its position; otherwise cards do not react.
class ProductCardList : public QListView
{
    Q_OBJECT

public:
    static constexpr int cardHeight = 80;
    static constexpr int gap = 11;
    static constexpr int thumbSide = 50;

    enum Role {
        ProductIdRole = Qt::UserRole + 1,
    };

    explicit ProductCardList(QWidget *parent = nullptr);
    ~ProductCardList() override;

    void setItems(QList<ProductCardItem> items);
    void setTappable(bool tappable);
    bool isTappable() const { return m_tappable; }

    int cardCount() const;
    const ProductCardItem &itemAt(int row) const;
    // Where the card of `row` is drawn, in the list's coordinates.
    QRect cardRect(int row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void cardClicked(int row);

private:
    class Model;
    class Delegate;

    void fitHeight();

    Model *m_model;
    bool m_tappable = false;
};

} // namespace korvi::products
