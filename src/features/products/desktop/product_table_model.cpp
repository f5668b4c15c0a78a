/*
 * Shows a filtered, ordered subset of catalogue entries as an eight-column Qt table. setRows swaps
 * three things under one model reset: the shared entry list, the positions to show and the
 * category lookup. data() then reads each cell on request through entryAt, so no per-row objects
 * exist. setSort only restyles the headers with an arrow and a colour; the rows keep whatever
 * order the caller passed to setRows. setSelectedProduct keeps one product id and notifies only
 * the rows whose SelectedRole changes.
 */
#include "features/products/desktop/product_table_model.h"

#include "core/catalog/emoji.h"
#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"

namespace korvi::products {

using namespace Qt::StringLiterals;

// Maps a column to its localized header text. The final empty return is reached only for a value
// outside the enum.
QString productTableColumnTitle(ProductTableColumn column)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    switch (column) {
    case ProductTableColumn::name: return texts.productTableColumnProduct();
    case ProductTableColumn::category: return texts.productTableColumnCategory();
    case ProductTableColumn::purchase: return texts.productTableColumnPurchase();
    case ProductTableColumn::sale: return texts.productTableColumnSale();
    case ProductTableColumn::margin: return texts.productTableColumnMargin();
    case ProductTableColumn::stock: return texts.productTableColumnStock();
    case ProductTableColumn::value: return texts.productTableColumnValue();
    case ProductTableColumn::status: return texts.productTableColumnStatus();
    }
    return {};
}

// Starts with an empty shared list rather than a null pointer, so m_entries can be dereferenced
// before the first setRows.
ProductTableModel::ProductTableModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_entries(std::make_shared<const QList<CatalogueEntry>>())
{
}

// All three members change inside one reset, so a view never sees positions that point into a list
// they were not built for. Each value in rows must be a valid index into *entries, because entryAt
// does no bounds check.
void ProductTableModel::setRows(std::shared_ptr<const QList<CatalogueEntry>> entries, QList<qsizetype> rows,
                                CategoryLookup categories)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_rows = std::move(rows);
    m_categories = std::move(categories);
    endResetModel();
}

// The rows are not reordered here; the caller passes rows already sorted to setRows. Every header
// section is marked changed, because both the old and the new sort column change their title and
// colour.
void ProductTableModel::setSort(ProductTableSort sort)
{
    if (m_sort == sort)
        return;
    m_sort = sort;
    emit headerDataChanged(Qt::Horizontal, 0, productTableColumnCount - 1);
}

// Each row is looked up by a linear scan, and the old row is found before m_selected changes.
// Example: moving the selection from the product on row 3 to the one on row 7 emits dataChanged
// for row 3, then for row 7, with SelectedRole only. A product not shown gives -1 and is skipped.
void ProductTableModel::setSelectedProduct(const std::optional<QString> &productId)
{
    if (m_selected == productId)
        return;
    const int before = m_selected ? rowOf(*m_selected) : -1;
    m_selected = productId;
    const int after = m_selected ? rowOf(*m_selected) : -1;
    for (int row : {before, after}) {
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, productTableColumnCount - 1), {SelectedRole});
    }
}

// Converts a display row into an entry through m_rows; row must lie in [0, rowCount()).
const CatalogueEntry &ProductTableModel::entryAt(int row) const
{
    return (*m_entries)[m_rows[row]];
}

// Linear in the number of shown rows; returns the first row whose product id matches.
int ProductTableModel::rowOf(const QString &productId) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (entryAt(row).product.id == productId)
            return row;
    }
    return -1;
}

// The table is flat: any valid parent has no children.
int ProductTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ProductTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : productTableColumnCount;
}

// Example: 23 or more gives successText, 15 to 22 gives ink, and 14, 0 or a negative margin gives
// warningOrange.
QColor ProductTableModel::marginColor(qint64 percent)
{
    if (percent >= 23)
        return ui::colors::successText;
    if (percent >= 15)
        return ui::colors::ink;
    return ui::colors::warningOrange;
}

// faible and bas share the low pill. The ok pill is built after the switch, so the ok case and any
// value outside the enum both get it.
StockBadge ProductTableModel::statusPill(core::StockStatus status)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    switch (status) {
    case core::StockStatus::rupture:
        return {texts.productTableStatusCritical(), ui::colors::dangerRed, ui::colors::cardGround};
    case core::StockStatus::faible:
    case core::StockStatus::bas:
        return {texts.productTableStatusLow(), ui::colors::watchOrange, ui::colors::watchTint};
    case core::StockStatus::ok:
        break;
    }
    return {texts.productTableStatusOk(), ui::colors::successText, ui::colors::goodTint};
}

// The row check guards entryAt. Roles the table does not use return an empty QVariant.
QVariant ProductTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const CatalogueEntry &entry = entryAt(index.row());
    const data::Product &product = entry.product;
    const auto column = ProductTableColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case ProductTableColumn::name: return entry.displayName;
        case ProductTableColumn::category:
            // A product whose category id is unset or unknown to the lookup shows the localized
            // no-category text. ForegroundRole below greys that same case.
            return m_categories.name(product.categoryId).value_or(l10n::AppLocalizations::of().productTableNoCategory());
        case ProductTableColumn::purchase: return core::Ariary::format(product.purchasePrice);
        case ProductTableColumn::sale: return core::Ariary::format(product.salePrice);
        case ProductTableColumn::margin: return l10n::AppLocalizations::of().productMarginPercent(entry.marginPercent);
        case ProductTableColumn::stock: return core::formatQty(entry.stockMilli);
        case ProductTableColumn::value: return core::Ariary::format(entry.stockValue);
        case ProductTableColumn::status: return statusPill(entry.status).text;
        }
        return {};
    case Qt::TextAlignmentRole:
        switch (column) {
        case ProductTableColumn::name:
        case ProductTableColumn::category: return int(Qt::AlignLeft | Qt::AlignVCenter);
        case ProductTableColumn::status: return int(Qt::AlignCenter);
        default: return int(Qt::AlignRight | Qt::AlignVCenter);
        }
    case Qt::ForegroundRole:
        if (column == ProductTableColumn::margin)
            return marginColor(entry.marginPercent);
        // The name lookup is an optional, so a missing category gets faintGrey here, matching the
        // fallback text in DisplayRole.
        if (column == ProductTableColumn::category && !m_categories.name(product.categoryId))
            return ui::colors::faintGrey;
        return ui::colors::ink;
    case ProductIdRole: return product.id;
    // Example: product id "p1" gives "product-row-p1".
    case KeyRole: return QString(u"product-row-"_s + product.id);
    case StatusRole: return int(entry.status);
    case PhotoPathRole: return product.photoPath.value_or(QString());
    // An emoji guessed from the product name wins. Otherwise the category icon is used, and an
    // empty text when neither exists.
    case EmojiRole: {
        const std::optional<QString> guessed = core::emojiForProduct(product.name);
        return guessed ? *guessed : m_categories.icon(product.categoryId).value_or(QString());
    }
    // Compares the optional with the id, so the result is false whenever nothing is selected.
    case SelectedRole: return m_selected == product.id;
    default: return {};
    }
}

// Only horizontal sections 0 to 7 have header data.
QVariant ProductTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= productTableColumnCount)
        return {};
    const auto column = ProductTableColumn(section);
    const bool current = column == m_sort.column;
    switch (role) {
    case Qt::DisplayRole: {
        const QString title = productTableColumnTitle(column);
        if (!current)
            return title;
        // Example: with sort {stock, ascending} the stock header reads its title followed by " ↑";
        // the other headers show the plain title.
        return QString(title + (m_sort.ascending ? u" ↑"_s : u" ↓"_s));
    }
    case Qt::ForegroundRole: return current ? ui::colors::brandViolet : ui::colors::mutedGrey;
    case Qt::TextAlignmentRole:
        switch (column) {
        case ProductTableColumn::name:
        case ProductTableColumn::category: return int(Qt::AlignLeft | Qt::AlignVCenter);
        case ProductTableColumn::status: return int(Qt::AlignCenter);
        default: return int(Qt::AlignRight | Qt::AlignVCenter);
        }
    default: return {};
    }
}

} // namespace korvi::products
