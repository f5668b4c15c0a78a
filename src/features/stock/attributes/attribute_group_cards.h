#pragma once

#include "core/stock/stock_attribute_catalogue.h"

#include <QHash>
#include <QList>
#include <QString>

namespace korvi::stock {

// One line of a group card: the value ("Non renseigné" for the products without
// one) and the summed stock with the group's unit; `empty` when that stock is 0 or
// less (drawn in red).
struct AttributeValueLine
{
    QString value;
    QString stock;
    bool empty = false;
};

// One card of the stock by attribute: the model, its category's name ("Sans
// catégorie" when it has none or the category is unknown) and its lines.
struct AttributeGroupCard
{
    QString model;
    QString category;
    QList<AttributeValueLine> lines;
};

// The cards of `groups` whose model contains `search` (trimmed, case ignored), in
// their order; `categoryNames` maps category ids to names.
QList<AttributeGroupCard> attributeGroupCards(const QList<core::AttributeStockGroup> &groups,
                                              const QHash<QString, QString> &categoryNames, const QString &search);

// The characteristic shown: the catalogue's name equal to `chosen` ignoring case,
// else the first name; empty when the catalogue has none.
QString effectiveCharacteristic(const QList<QString> &names, const QString &chosen);

} // namespace korvi::stock
