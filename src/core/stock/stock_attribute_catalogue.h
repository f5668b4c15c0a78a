#pragma once

#include "core/stock/product_attributes.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvi::core {

// One active product as the stock-by-attribute screen sees it.
struct StockAttributeRecord {
    QList<ProductAttribute> attributes;
    std::optional<QString> categoryId;
    QString model;
    qint64 stockMilli = 0;
};

// Stock held under one value of the chosen attribute; no value means the
// products that lack the attribute.
struct AttributeValueStock {
    std::optional<QString> value;
    qint64 stockMilli = 0;

    friend bool operator==(const AttributeValueStock&, const AttributeValueStock&) = default;
};

// One model (same name, category and unit) for one attribute.
struct AttributeStockGroup {
    QString model;
    std::optional<QString> categoryId;
    std::optional<QString> unit;
    // Ordered by value, case-insensitively, the entry without value last.
    QList<AttributeValueStock> stockByValue;

    friend bool operator==(const AttributeStockGroup&, const AttributeStockGroup&) = default;
};

// The products of the stock-by-attribute screen and the attribute names on
// offer. Immutable.
class StockAttributeCatalogue {
public:
    explicit StockAttributeCatalogue(QList<StockAttributeRecord> records);

    const QList<StockAttributeRecord>& records() const { return m_records; }

    // Distinct attribute names (the unit aside), sorted ignoring case, each
    // written as first met.
    const QList<QString>& names() const { return m_names; }

    // The models that have the attribute, with their stock per value.
    QList<AttributeStockGroup> groupsFor(const QString& attributeName) const;

private:
    QList<StockAttributeRecord> m_records;
    QList<QString> m_names;
};

} // namespace korvi::core
