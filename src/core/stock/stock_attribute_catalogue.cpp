/*
 * Builds the stock-by-attribute screen from product records. The constructor gathers the distinct
 * attribute names, other than the unit, that carry a value. groupsFor buckets records into models
 * keyed by trimmed, lower-cased model, exact category and lower-cased unit, and sums each record's
 * stock under its value of the chosen attribute. All text keys go through compareText, so
 * spellings that differ only by case merge and the first spelling met is the one shown.
 */
#include "core/stock/stock_attribute_catalogue.h"

#include "core/format/name_collator.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace korvi::core {

namespace {

// Case-insensitive order of the screen: French order, accented letters with their
// letter; texts equal once lower-cased are one and the same key.
int compareText(const QString& a, const QString& b)
{
    const QString lowerA = a.toLower();
    const QString lowerB = b.toLower();
    // Equal lower-cased texts return 0 at once, so "Rouge" and "rouge" are one key in the sets and
    // maps below.
    if (lowerA == lowerB)
        return 0;
    if (const int byName = compareNames(lowerA, lowerB); byName != 0)
        return byName;
    // Final tiebreak for texts the collator ranks equal but that still differ once lower-cased, so
    // only identical lower-case texts are ever equivalent and distinct values are not merged in a
    // set.
    return lowerA.compare(lowerB, Qt::CaseSensitive);
}

struct TextLess {
    bool operator()(const QString& a, const QString& b) const { return compareText(a, b) < 0; }
};

// The no-value key sorts after every value.
struct ValueKeyLess {
    bool operator()(const std::optional<QString>& a, const std::optional<QString>& b) const
    {
        // With a value missing on either side, only "value before none" is true; two absent values
        // are equivalent and share one map entry.
        if (!a || !b)
            return a.has_value() && !b.has_value();
        return compareText(*a, *b) < 0;
    }
};

using GroupKey = std::tuple<QString, std::optional<QString>, std::optional<QString>>;

struct GroupBuilder {
    QString model;
    std::optional<QString> categoryId;
    std::optional<QString> unit;
    // Keyed with ValueKeyLess, so iteration yields values in case-insensitive order and the
    // no-value entry last, which is the order groupsFor copies out.
    std::map<std::optional<QString>, qint64, ValueKeyLess> stockByValue;
};

// The record's values of the attribute, distinct ignoring case, joined with
// " / "; none when it has no such value.
std::optional<QString> valueKeyOf(const StockAttributeRecord& record, const QString& lowerName)
{
    // TextLess keeps the first spelling of each value and sorts them, e.g. "Rouge", "bleu",
    // "ROUGE" give "bleu / Rouge".
    std::set<QString, TextLess> values;
    for (const ProductAttribute& attribute : record.attributes) {
        const QString value = attribute.value.trimmed();
        // The attribute name is trimmed and lower-cased before comparing with lowerName, which is
        // used as given.
        if (!value.isEmpty() && attribute.name.trimmed().toLower() == lowerName)
            values.insert(value);
    }
    if (values.empty())
        return std::nullopt;
    return QStringList(values.begin(), values.end()).join(QStringLiteral(" / "));
}

bool groupLess(const AttributeStockGroup& a, const AttributeStockGroup& b)
{
    if (const int byModel = compareText(a.model, b.model); byModel != 0)
        return byModel < 0;
    // Categories compare case-sensitively; an absent category sorts like an empty id, ahead of any
    // other.
    const QString categoryA = a.categoryId.value_or(QString());
    const QString categoryB = b.categoryId.value_or(QString());
    if (const int byCategory = categoryA.compare(categoryB, Qt::CaseSensitive); byCategory != 0)
        return byCategory < 0;
    return compareText(a.unit.value_or(QString()), b.unit.value_or(QString())) < 0;
}

} // namespace

StockAttributeCatalogue::StockAttributeCatalogue(QList<StockAttributeRecord> records)
    : m_records(std::move(records))
{
    std::set<QString, TextLess> names;
    for (const StockAttributeRecord& record : m_records) {
        // Unit attributes are left out, so the unit is never offered as a name.
        for (const ProductAttribute& attribute : withoutProductUnit(record.attributes)) {
            const QString name = attribute.name.trimmed();
            if (!name.isEmpty() && !attribute.value.trimmed().isEmpty())
                names.insert(name);
        }
    }
    m_names = QList<QString>(names.begin(), names.end());
}

QList<AttributeStockGroup> StockAttributeCatalogue::groupsFor(const QString& attributeName) const
{
    const QString lowerName = attributeName.toLower();
    std::map<GroupKey, GroupBuilder> groups;
    for (const StockAttributeRecord& record : m_records) {
        const std::optional<QString> unit = productUnit(record.attributes);
        // Model and unit are lower-cased in the key so case variants join one group, while the
        // category id must match exactly.
        const GroupKey key{record.model.trimmed().toLower(), record.categoryId,
                           unit ? std::optional<QString>(unit->toLower()) : std::nullopt};
        auto [it, created] = groups.try_emplace(key);
        // The record that creates the group fixes the spelling of model and unit shown for it.
        if (created) {
            it->second.model = record.model.trimmed();
            it->second.categoryId = record.categoryId;
            it->second.unit = unit;
        }
        // Every record adds its stock, including records without the attribute, whose stock goes
        // under the no-value key.
        it->second.stockByValue[valueKeyOf(record, lowerName)] += record.stockMilli;
    }

    QList<AttributeStockGroup> result;
    for (const auto& [key, builder] : groups) {
        const auto& stock = builder.stockByValue;
        // A group whose only entry is the no-value key has no product with the attribute and is
        // left out.
        if (stock.size() == 1 && !stock.begin()->first.has_value())
            continue;
        AttributeStockGroup group{builder.model, builder.categoryId, builder.unit, {}};
        for (const auto& [value, milli] : stock)
            group.stockByValue.append({value, milli});
        result.append(std::move(group));
    }
    std::sort(result.begin(), result.end(), groupLess);
    return result;
}

} // namespace korvi::core
