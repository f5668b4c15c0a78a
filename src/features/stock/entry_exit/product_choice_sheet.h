#pragma once

#include "data/local/tables/products_table.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QListWidget;

namespace korvi::stock {

// The content of the sheet on which a stock screen chooses its product: one row per
// product by its display name, in the order given, with a check mark after the chosen
// one; on the journal a first row "Tous les produits" stands for no product. No
// search. Clicking a row picks it; from the keyboard the sheet opens on the chosen row
// (else the first), Down and Up move the marked row and Enter picks it.
class ProductChoiceSheet : public QWidget
{
    Q_OBJECT

public:
    ProductChoiceSheet(const QList<data::Product> &products, const std::optional<QString> &chosen, bool withAllRow,
                       QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }

signals:
    // The id of the product clicked; empty for "Tous les produits".
    void picked(const QString &productId);

private:
    QListWidget *m_list;
};

// Opens the sheet over the window of `screen`; yields the id clicked (empty for "Tous
// les produits"), or none when the sheet is dismissed.
QFuture<std::optional<QString>> chooseProduct(QWidget *screen, const QList<data::Product> &products,
                                              const std::optional<QString> &chosen, bool withAllRow);

} // namespace korvi::stock
