/*
 * Lists one sheet row per stock filter with the current one marked, turning a tap into chosen();
 * pickCatalogueStockFilter puts that content in a bottom sheet and turns its int result back into
 * a filter.
 */
#include "features/products/catalogue/stock_filter_sheet.h"

#include "features/products/catalogue_widgets.h"
#include "ui/bottom_sheet.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::products {

using namespace Qt::StringLiterals;

StockFilterSheet::StockFilterSheet(CatalogueStockFilter current, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"stock-filter-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const CatalogueStockFilter filter : catalogueStockFilters) {
        QPushButton *row = internal::sheetRow(catalogueStockFilterLabel(filter), {}, {}, filter == current);
        // The name carries the filter's integer value, so each row gets a distinct object name.
        row->setObjectName(u"stock-filter-%1"_s.arg(int(filter)));
        connect(row, &QPushButton::clicked, this, [this, filter] { emit chosen(filter); });
        column->addWidget(row);
        m_rows.append(row);
    }
}

QFuture<std::optional<CatalogueStockFilter>> pickCatalogueStockFilter(QWidget *context, CatalogueStockFilter current)
{
    auto *content = new StockFilterSheet(current);
    auto *sheet = new ui::BottomSheet(content, context);
    // The sheet is the connection's context, so a tap after the sheet is gone reaches nothing; the
    // filter travels as an int because the sheet is presented with int results.
    QObject::connect(content, &StockFilterSheet::chosen, sheet,
                     [sheet](CatalogueStockFilter filter) { sheet->finish(int(filter)); });
    return sheet->present<int>().then([](std::optional<int> value) -> std::optional<CatalogueStockFilter> {
        // No value means the sheet closed without a tap, which yields no filter.
        if (!value)
            return std::nullopt;
        // The int is the one passed to finish from a tapped row, so casting it back gives that
        // filter.
        return CatalogueStockFilter(*value);
    });
}

} // namespace korvi::products
