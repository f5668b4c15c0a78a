#pragma once

#include "core/import/import_mapping.h"
#include "core/import/sheet.h"
#include "core/stock/product_attributes.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace korvi::core::importing {

// Why a row of the sheet is not imported.
enum class RejectReason { emptyName, unreadableNumber, duplicateInFile, numberTooLarge };

struct RejectedRow
{
    RejectReason reason;
    friend bool operator==(const RejectedRow &, const RejectedRow &) = default;
};

// One product read from one row. A price or a stock left out is none: its column is
// not mapped or its cell is empty. A new product then takes 0, an updated one keeps
// what it has.
struct ImportedProduct
{
    QString name;
    std::optional<QString> categoryName;
    std::optional<qint64> purchasePrice;
    std::optional<qint64> salePrice;
    // In thousandths of a unit.
    std::optional<qint64> stockMilli;
    // In whole units; 5 when the row gives none.
    qint64 lowStockThreshold = 5;
    std::optional<QString> barcode;
    QList<ProductAttribute> attributes;

    friend bool operator==(const ImportedProduct &, const ImportedProduct &) = default;
};

// What an import of one sheet will do: the products to create, those that exist
// already (by name), the refused rows and the categories to create.
struct ImportPlan
{
    static constexpr qsizetype previewSize = 10;

    QList<ImportedProduct> newProducts;
    QList<ImportedProduct> existingProducts;
    QList<RejectedRow> rejectedRows;
    // Each written as at its first occurrence.
    QStringList newCategoryNames;
    QStringList ignoredHeaders;
    QString sheetName;
    bool lowConfidence = false;

    bool isEmpty() const { return newProducts.isEmpty() && existingProducts.isEmpty(); }
    // The characteristic names of the new, then the existing products, each once, in
    // the order first met (case and accents count).
    QStringList attributeNames() const;
    // The reasons of the refused rows, each once, in the order first met.
    QList<RejectReason> rejectReasons() const;
    // The first previewSize products, the new ones first.
    QList<ImportedProduct> previewSample() const;
};

// Thrown by buildImportPlan for a mapping without a name column.
class MissingNameColumnException : public std::runtime_error
{
public:
    MissingNameColumnException()
        : std::runtime_error("the mapping has no name column")
    {
    }
};

// The plan of the rows of `sheet` after the mapping's header row. A product is
// existing when normalizeName of its name is among `existingProductKeys` (the active
// products stored); a category is new when its key is neither among
// `existingCategoryKeys` nor already planned. A blank row leaves no trace; a row is
// refused without a name, with a number that does not read, with a price, a stock or a
// threshold past what the program can count (core/numeric/value_bounds.h), or with the
// name of a product accepted earlier in the file.
ImportPlan buildImportPlan(const QSet<QString> &existingCategoryKeys, const QSet<QString> &existingProductKeys,
                           const Sheet &sheet, const ImportMapping &mapping);

} // namespace korvi::core::importing
