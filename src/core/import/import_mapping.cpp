/*
 * Turns the JSON answer of the column mapping into an ImportMapping and answers questions about
 * the result. fromJson checks that the answer is an object, reads each element of "columns"
 * through columnOf, then reads "sheet", "headerRow" and "confidence", and throws
 * MappingFormatError with a French message at the first field that is missing or has the wrong
 * type. Target texts go through importTargetNamed, which turns unknown text into ignore instead of
 * failing, so an answer with an unexpected target still loads. indexOf, attributeColumns and
 * ignoredHeaders scan the columns in their stored order.
 */
#include "core/import/import_mapping.h"

#include <QStringList>

#include <array>
#include <limits>
#include <utility>

namespace korvi::core::importing {

namespace {

using Json = nlohmann::ordered_json;

// The name of each target as it appears in the JSON answer. Any text not listed here reads as
// ignore, so a target left out of this table can never come from an answer.
constexpr std::array<std::pair<const char *, ImportTarget>, 9> kTargets{{
    {"name", ImportTarget::name},
    {"category", ImportTarget::category},
    {"purchasePrice", ImportTarget::purchasePrice},
    {"salePrice", ImportTarget::salePrice},
    {"stockQty", ImportTarget::stockQty},
    {"lowStockThreshold", ImportTarget::lowStockThreshold},
    {"barcode", ImportTarget::barcode},
    {"attribute", ImportTarget::attribute},
    {"ignore", ImportTarget::ignore},
}};

MappingFormatError missingField(const char *key)
{
    return MappingFormatError(std::string("Réponse IA invalide : champ « ") + key
                              + " » absent ou de type inattendu.");
}

// A JSON number without fraction or exponent that fits in 64 bits.
std::optional<qint64> integerOf(const Json &value)
{
    // nlohmann stores non-negative integers as unsigned, and is_number_integer is true for them
    // too, so this branch has to come first. A value above the qint64 maximum, such as 2^63, is
    // refused here instead of wrapping to a negative index.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(unsignedValue);
    }
    // A float such as 2.0 is neither kind, so it gives nullopt and counts as a missing integer.
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    return std::nullopt;
}

QString textOf(const Json &value)
{
    // Each caller checks is_string first, because get<std::string> throws on any other JSON type.
    return QString::fromStdString(value.get<std::string>());
}

ColumnMapping columnOf(const Json &element)
{
    if (!element.is_object())
        throw MappingFormatError("Réponse IA invalide : colonne malformée.");
    const auto index = element.find("index");
    const auto header = element.find("header");
    const auto target = element.find("target");
    // A missing index and a non-integer index both leave position empty, so one message covers
    // every malformed column.
    std::optional<qint64> position = index == element.end() ? std::nullopt : integerOf(*index);
    if (!position || header == element.end() || !header->is_string() || target == element.end()
        || !target->is_string())
        throw MappingFormatError("Réponse IA invalide : colonne malformée.");
    // An unknown target text becomes ignore here, not an error.
    return {*position, textOf(*header), importTargetNamed(textOf(*target))};
}

} // namespace

ImportTarget importTargetNamed(const QString &name)
{
    for (const auto &[text, target] : kTargets) {
        // The comparison is exact and case-sensitive, so "SalePrice" gives ignore.
        if (name == QLatin1String(text))
            return target;
    }
    return ImportTarget::ignore;
}

// The first match wins. If an answer has two name columns, the later one is never read by the
// import.
std::optional<qint64> ImportMapping::indexOf(ImportTarget target) const
{
    for (const ColumnMapping &column : columns) {
        if (column.target == target)
            return column.index;
    }
    return std::nullopt;
}

QList<ColumnMapping> ImportMapping::attributeColumns() const
{
    QList<ColumnMapping> found;
    for (const ColumnMapping &column : columns) {
        // Blank headers are skipped because buildImportPlan uses the trimmed header as the
        // attribute's name.
        if (column.target == ImportTarget::attribute && !column.header.trimmed().isEmpty())
            found.append(column);
    }
    return found;
}

QStringList ImportMapping::ignoredHeaders() const
{
    QStringList headers;
    for (const ColumnMapping &column : columns) {
        // Headers are kept untrimmed here, unlike attribute names.
        if (column.target == ImportTarget::ignore && !column.header.trimmed().isEmpty())
            headers.append(column.header);
    }
    return headers;
}

ImportMapping ImportMapping::fromJson(const Json &json)
{
    // An answer that is not an object is reported as a missing "columns", the first field checked.
    if (!json.is_object())
        throw missingField("columns");
    const auto columns = json.find("columns");
    if (columns == json.end() || !columns->is_array())
        throw missingField("columns");
    ImportMapping mapping;
    // Columns are read before "sheet" and "headerRow", so a malformed column is reported even when
    // those fields are missing too.
    for (const Json &element : *columns)
        mapping.columns.append(columnOf(element));

    const auto sheet = json.find("sheet");
    if (sheet == json.end() || !sheet->is_string())
        throw missingField("sheet");
    mapping.sheetName = textOf(*sheet);
    const auto headerRow = json.find("headerRow");
    // A negative headerRow passes here; buildImportPlan then reads the sheet from its first row.
    const std::optional<qint64> row = headerRow == json.end() ? std::nullopt : integerOf(*headerRow);
    if (!row)
        throw missingField("headerRow");
    mapping.headerRow = *row;

    const auto confidence = json.find("confidence");
    // A missing field, a non-string or any text other than "low" leaves lowConfidence false.
    mapping.lowConfidence = confidence != json.end() && confidence->is_string() && confidence->get<std::string>() == "low";
    return mapping;
}

} // namespace korvi::core::importing
