/*
 * Turns one sheet and its column mapping into an ImportPlan without touching stored data.
 * buildImportPlan walks the rows after the header row and reads the mapped cells through cleanText
 * and the amount parsers. It then sorts each row into the new products, the existing products or
 * the refused rows. Duplicate detection and the list of new categories rest on normalizeName keys,
 * gathered in two sets that live for one call only. The plan's helpers then summarise that result
 * for display: distinct attribute names, distinct reasons and a short preview.
 */
#include "core/import/import_plan.h"

#include "core/import/value_parsers.h"
#include "core/numeric/value_bounds.h"

#include <algorithm>

namespace korvi::core::importing {

namespace {

// The columns of one mapping, each read once.
struct PlanColumns
{
    std::optional<qint64> name;
    std::optional<qint64> category;
    std::optional<qint64> purchasePrice;
    std::optional<qint64> salePrice;
    std::optional<qint64> stock;
    std::optional<qint64> threshold;
    std::optional<qint64> barcode;
    QList<ColumnMapping> attributes;

    // Each target is looked up once here, which keeps indexOf's linear scan out of the row loop.
    explicit PlanColumns(const ImportMapping &mapping)
        : name(mapping.indexOf(ImportTarget::name))
        , category(mapping.indexOf(ImportTarget::category))
        , purchasePrice(mapping.indexOf(ImportTarget::purchasePrice))
        , salePrice(mapping.indexOf(ImportTarget::salePrice))
        , stock(mapping.indexOf(ImportTarget::stockQty))
        , threshold(mapping.indexOf(ImportTarget::lowStockThreshold))
        , barcode(mapping.indexOf(ImportTarget::barcode))
        , attributes(mapping.attributeColumns())
    {
    }
};

// An unmapped target reads as an empty cell. So does an index from the answer that lies outside
// the sheet (negative, or at least columnCount), which means a bad index cannot fail the import.
QString cellOf(const Sheet &sheet, qsizetype row, std::optional<qint64> column)
{
    if (!column || *column < 0 || *column >= sheet.columnCount())
        return {};
    return cleanText(sheet.cell(row, *column));
}

bool withinBounds(const ParsedAmount &purchase, const ParsedAmount &sale, const ParsedAmount &stock,
                  const ParsedAmount &threshold)
{
    // A missing value is checked as 0. Stock is checked against the milli bound because its value
    // is in thousandths, and the threshold against the whole-units bound.
    return isAmountInRange(purchase.value.value_or(0)) && isAmountInRange(sale.value.value_or(0))
        && isQuantityMilliInRange(stock.value.value_or(0)) && isQuantityUnitsInRange(threshold.value.value_or(0));
}

std::optional<QString> unlessEmpty(const QString &text)
{
    // Gives none for an empty cell, so category and barcode are absent instead of empty strings.
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The first row after the header row; a header row before the first row reads the
// sheet from its first row.
qsizetype firstDataRow(qint64 headerRow, qsizetype rowCount)
{
    // Example: headerRow 2 in a 10-row sheet gives 3, headerRow 10 or more gives 10 (no rows
    // read), and headerRow -1 gives 0. The clamp also keeps headerRow + 1 from overflowing when
    // the answer holds the qint64 maximum.
    if (headerRow < 0)
        return 0;
    return headerRow >= rowCount ? rowCount : qsizetype(headerRow + 1);
}

} // namespace

QStringList ImportPlan::attributeNames() const
{
    QStringList names;
    // New products are scanned first, so their attribute names come first in the result.
    for (const QList<ImportedProduct> *products : {&newProducts, &existingProducts}) {
        for (const ImportedProduct &product : *products) {
            for (const ProductAttribute &attribute : product.attributes) {
                if (!names.contains(attribute.name))
                    names.append(attribute.name);
            }
        }
    }
    return names;
}

QList<RejectReason> ImportPlan::rejectReasons() const
{
    QList<RejectReason> reasons;
    for (const RejectedRow &row : rejectedRows) {
        // RejectReason has four values, so this list never holds more than four entries.
        if (!reasons.contains(row.reason))
            reasons.append(row.reason);
    }
    return reasons;
}

QList<ImportedProduct> ImportPlan::previewSample() const
{
    // mid clamps to the list's size. Example: 7 new and 20 existing products give the 7 new plus
    // the first 3 existing; with 12 new products, no existing one is shown.
    QList<ImportedProduct> sample = newProducts.mid(0, previewSize);
    sample += existingProducts.mid(0, previewSize - sample.size());
    return sample;
}

ImportPlan buildImportPlan(const QSet<QString> &existingCategoryKeys, const QSet<QString> &existingProductKeys,
                           const Sheet &sheet, const ImportMapping &mapping)
{
    // Checked before any row is read, so no plan is ever partly built without a name column.
    if (!mapping.hasName())
        throw MissingNameColumnException();
    const PlanColumns columns(mapping);
    ImportPlan plan;
    QSet<QString> takenKeys;
    QSet<QString> plannedCategoryKeys;

    for (qsizetype row = firstDataRow(mapping.headerRow, sheet.rowCount()); row < sheet.rowCount(); ++row) {
        // A row of blank cells is skipped with no reject entry, so empty rows between blocks of
        // data are not counted as refused.
        if (!sheet.rowHasContent(row))
            continue;
        const QString name = cellOf(sheet, row, columns.name);
        if (name.isEmpty()) {
            plan.rejectedRows.append({RejectReason::emptyName});
            continue;
        }
        // Duplicates are compared on normalizeName keys. Two names that normalize alike therefore
        // count as one product, and the same key decides whether the product already exists.
        const QString key = normalizeName(name);
        if (takenKeys.contains(key)) {
            plan.rejectedRows.append({RejectReason::duplicateInFile});
            continue;
        }
        const ParsedAmount purchase = parseAmount(cellOf(sheet, row, columns.purchasePrice));
        const ParsedAmount sale = parseAmount(cellOf(sheet, row, columns.salePrice));
        const ParsedAmount stock = parseQuantity(cellOf(sheet, row, columns.stock));
        const ParsedAmount threshold = parseAmount(cellOf(sheet, row, columns.threshold));
        // One unreadable number refuses the whole row. An empty cell yields no value rather than
        // an unreadable one. Because this check runs before the range check, a row with both
        // faults reports unreadableNumber.
        if (purchase.isUnreadable() || sale.isUnreadable() || stock.isUnreadable() || threshold.isUnreadable()) {
            plan.rejectedRows.append({RejectReason::unreadableNumber});
            continue;
        }
        if (!withinBounds(purchase, sale, stock, threshold)) {
            plan.rejectedRows.append({RejectReason::numberTooLarge});
            continue;
        }
        // The key is inserted only after every check passes, so a row refused for a bad number
        // does not make a later valid row with the same name a duplicate.
        takenKeys.insert(key);

        ImportedProduct product;
        product.name = name;
        product.purchasePrice = purchase.value;
        product.salePrice = sale.value;
        product.stockMilli = stock.value;
        // When the row gives no threshold, the default 5 applies; an explicit 0 stays 0.
        product.lowStockThreshold = threshold.value.value_or(5);
        product.categoryName = unlessEmpty(cellOf(sheet, row, columns.category));
        if (product.categoryName) {
            const QString categoryKey = normalizeName(*product.categoryName);
            // A category is listed once, spelt as on its first row, and only when no stored
            // category and no earlier row share its key.
            if (!existingCategoryKeys.contains(categoryKey) && !plannedCategoryKeys.contains(categoryKey)) {
                plannedCategoryKeys.insert(categoryKey);
                plan.newCategoryNames.append(*product.categoryName);
            }
        }
        product.barcode = unlessEmpty(cellOf(sheet, row, columns.barcode));
        for (const ColumnMapping &column : columns.attributes) {
            const QString value = cellOf(sheet, row, column.index);
            if (!value.isEmpty())
                product.attributes.append({column.header.trimmed(), value});
        }
        (existingProductKeys.contains(key) ? plan.existingProducts : plan.newProducts).append(product);
    }
    // These come from the mapping after the loop because they do not depend on the rows.
    plan.ignoredHeaders = mapping.ignoredHeaders();
    plan.sheetName = mapping.sheetName;
    plan.lowConfidence = mapping.lowConfidence;
    return plan;
}

} // namespace korvi::core::importing
