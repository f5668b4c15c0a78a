#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace korvi::core {

// One name/value pair describing a product (a size, a colour, its sales unit).
struct ProductAttribute {
    QString name;
    QString value;

    friend bool operator==(const ProductAttribute&, const ProductAttribute&) = default;
    // "ProductAttribute(" + name + ": " + value + ")"
    QString toString() const;
};

// The name under which the product form stores the sales unit.
QString productUnitAttributeName();

// Reads the stored JSON list. Never fails: an absent, blank, malformed or
// foreign document gives an empty list, and unreadable elements are skipped.
QList<ProductAttribute> decodeProductAttributes(const std::optional<QString>& text);

// Compact JSON of the attributes, names and values trimmed; attributes with an
// empty name or value are dropped. None when nothing is left (stored as NULL).
std::optional<QString> encodeProductAttributes(const QList<ProductAttribute>& attributes);

// Values of the stored list, as stored, joined with one space.
QString attributeValuesText(const std::optional<QString>& text);

// True when the attribute's name designates the sales unit.
bool isUnitAttribute(const ProductAttribute& attribute);

// Trimmed value of the first unit attribute that has one.
std::optional<QString> productUnit(const QList<ProductAttribute>& attributes);

// The attributes that are not unit attributes, in order.
QList<ProductAttribute> withoutProductUnit(const QList<ProductAttribute>& attributes);

// The list with its unit replaced: ("Unité", trimmed unit) first when the unit
// is not blank, then the other attributes.
QList<ProductAttribute> withProductUnit(const QList<ProductAttribute>& attributes,
                                        const QString& unit);

} // namespace korvi::core
