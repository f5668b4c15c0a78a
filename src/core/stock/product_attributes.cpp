/*
 * Reads and writes a product's free attributes as a JSON array of {"n", "v"} objects, and treats
 * one attribute as the product's unit. Decoding is lenient: bad text gives an empty list, and bad
 * elements are skipped. Encoding trims and drops blank pairs. The unit helpers find, drop or put
 * first the attributes whose name is a unit name.
 */
#include "core/stock/product_attributes.h"

#include "core/json/bounded_json.h"

#include <nlohmann/json.hpp>

#include <QStringList>

namespace korvi::core {

namespace {

using Json = nlohmann::ordered_json;

// Decodes with the string's explicit size, matching the UTF-8 produced by toStdString when
// encoding.
QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString ProductAttribute::toString() const
{
    return QStringLiteral("ProductAttribute(") + name + QStringLiteral(": ") + value
        + QStringLiteral(")");
}

QString productUnitAttributeName()
{
    return QStringLiteral("Unité");
}

QList<ProductAttribute> decodeProductAttributes(const std::optional<QString>& text)
{
    QList<ProductAttribute> attributes;
    // Blank or missing text gives no attributes, and so does text that is not a JSON array,
    // without any error.
    if (!text || text->trimmed().isEmpty())
        return attributes;
    const std::optional<Json> document = parseBoundedJson(*text);
    if (!document || !document->is_array())
        return attributes;
    for (const Json& element : *document) {
        // Elements without string "n" and "v" are skipped; the others are kept in order.
        if (!element.is_object())
            continue;
        const auto name = element.find("n");
        const auto value = element.find("v");
        if (name == element.end() || value == element.end() || !name->is_string()
            || !value->is_string())
            continue;
        attributes.append({fromUtf8(name->get<std::string>()), fromUtf8(value->get<std::string>())});
    }
    return attributes;
}

std::optional<QString> encodeProductAttributes(const QList<ProductAttribute>& attributes)
{
    Json array = Json::array();
    for (const ProductAttribute& attribute : attributes) {
        const QString name = attribute.name.trimmed();
        const QString value = attribute.value.trimmed();
        // A pair with a blank name or value is dropped rather than stored.
        if (name.isEmpty() || value.isEmpty())
            continue;
        array.push_back(Json{{"n", name.toStdString()}, {"v", value.toStdString()}});
    }
    // When nothing survives, the result is none instead of "[]".
    if (array.empty())
        return std::nullopt;
    // Replace rather than throw on text that is not valid Unicode: a lone
    // surrogate typed by a user must not stop the product from being saved.
    return fromUtf8(array.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Joins the values alone with single spaces, in stored order; names are left out.
QString attributeValuesText(const std::optional<QString>& text)
{
    QStringList values;
    for (const ProductAttribute& attribute : decodeProductAttributes(text))
        values.append(attribute.value);
    return values.join(QLatin1Char(' '));
}

bool isUnitAttribute(const ProductAttribute& attribute)
{
    // The name is trimmed and lower-cased, so "Unité", " UNITE " and "unit" all match.
    const QString name = attribute.name.trimmed().toLower();
    return name == QStringLiteral("unité") || name == QStringLiteral("unite")
        || name == QStringLiteral("unit");
}

std::optional<QString> productUnit(const QList<ProductAttribute>& attributes)
{
    // The first unit attribute with a non-blank value wins, and blank ones are passed over.
    for (const ProductAttribute& attribute : attributes) {
        if (!isUnitAttribute(attribute))
            continue;
        const QString value = attribute.value.trimmed();
        if (!value.isEmpty())
            return value;
    }
    return std::nullopt;
}

QList<ProductAttribute> withoutProductUnit(const QList<ProductAttribute>& attributes)
{
    QList<ProductAttribute> others;
    for (const ProductAttribute& attribute : attributes) {
        if (!isUnitAttribute(attribute))
            others.append(attribute);
    }
    return others;
}

QList<ProductAttribute> withProductUnit(const QList<ProductAttribute>& attributes,
                                        const QString& unit)
{
    QList<ProductAttribute> result;
    const QString trimmed = unit.trimmed();
    // The unit goes first under the name "Unité". Every existing unit attribute is removed, so a
    // blank unit only removes them.
    if (!trimmed.isEmpty())
        result.append({productUnitAttributeName(), trimmed});
    result.append(withoutProductUnit(attributes));
    return result;
}

} // namespace korvi::core
