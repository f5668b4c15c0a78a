#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

namespace korvi::core::importing {

// Where a column of a sheet goes.
enum class ImportTarget {
    name,
    category,
    purchasePrice,
    salePrice,
    stockQty,
    lowStockThreshold,
    barcode,
    attribute, // one characteristic, named by the column's header
    ignore,
};

// The target of that exact name ("salePrice"); `ignore` for any other text.
ImportTarget importTargetNamed(const QString &name);

// One column of a mapping: its position in a row (from 0), its heading and its target.
struct ColumnMapping
{
    qint64 index = 0;
    QString header;
    ImportTarget target = ImportTarget::ignore;
    friend bool operator==(const ColumnMapping &, const ColumnMapping &) = default;
};

// An answer of the column mapping that does not read as a mapping; the message is the
// French text of what is wrong.
class MappingFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    QString message() const { return QString::fromUtf8(what()); }
};

// Which sheet of a file to import, which row holds its headings, and where each
// column goes.
struct ImportMapping
{
    QString sheetName;
    // Among the sheet's rows, from 0; the data starts on the next row.
    qint64 headerRow = 0;
    QList<ColumnMapping> columns;
    bool lowConfidence = false;

    // The index of the first column with that target.
    std::optional<qint64> indexOf(ImportTarget target) const;
    bool hasName() const { return indexOf(ImportTarget::name).has_value(); }
    // The characteristic columns whose header is not blank, in order.
    QList<ColumnMapping> attributeColumns() const;
    // The headers, as held, of the ignored columns whose header is not blank.
    QStringList ignoredHeaders() const;

    // Reads the JSON answer of the column mapping: "columns" (objects with an integer
    // "index", a string "header" and a string "target"), a string "sheet", an integer
    // "headerRow" and an optional "confidence" ("low" sets lowConfidence). Throws
    // MappingFormatError; other members are not read.
    static ImportMapping fromJson(const nlohmann::ordered_json &json);

    friend bool operator==(const ImportMapping &, const ImportMapping &) = default;
};

} // namespace korvi::core::importing
