/*
 * Builds one month's revenue-by-product export from the same rows in two forms: a CSV text, and an
 * A4 document rendered to PDF. Both forms first sum the revenues with productRevenueTotal, then
 * take each row's share of that one sum with productRevenueShare. The CSV carries plain numbers,
 * while the document formats amounts in Ariary and appends " %" to shares.
 */
#include "core/export/product_revenue_export.h"

#include "core/document/blocks.h"
#include "core/export/csv_layout.h"
#include "core/export/lined_table.h"
#include "core/export/report_pdf.h"
#include "core/format/ariary.h"
#include "core/format/french_dates.h"
#include "core/format/quantity_format.h"
#include "core/numeric/wide_math.h"

namespace korvi::core::exporting {

namespace doc = korvi::core::document;

namespace {

constexpr qreal kRevenueCellSize = 9;

// The five columns follow the order of the cells that buildProductRevenueDocument passes to
// table.row. Only the product column has no fixed width; the four figure columns get 70, 92, 92
// and 58.
LinedTable revenueTable(const ProductRevenueExportL10n &l10n, const DocumentTheme &theme)
{
    return LinedTable({LinedColumn{l10n.productHeader, std::nullopt, Qt::AlignLeft},
                       LinedColumn{l10n.qtyHeader, 70, Qt::AlignRight},
                       LinedColumn{l10n.revenueHeader, 92, Qt::AlignRight},
                       LinedColumn{l10n.marginHeader, 92, Qt::AlignRight},
                       LinedColumn{l10n.shareHeader, 58, Qt::AlignRight}},
                      theme, kRevenueCellSize);
}

} // namespace

qint64 productRevenueTotal(const QList<ProductRevenueExportRow> &rows)
{
    // Each revenue is folded in through internal::saturatedAdd, not a plain +. An empty list gives
    // 0.
    qint64 total = 0;
    for (const ProductRevenueExportRow &row : rows)
        total = internal::saturatedAdd(total, row.revenue);
    return total;
}

qint64 productRevenueShare(qint64 revenue, qint64 total)
{
    // A zero or negative total gives no usable share, so every row then shows 0 and no division
    // takes place.
    if (total <= 0)
        return 0;
    using internal::Wide;
    // The product by 100 is taken in the wide type, and adding total before dividing by 2·total
    // rounds the quotient. Revenue 1 of total 8 gives (200 + 8) / 16 = 13 (12.5 rounded up), and 1
    // of 3 gives 203 / 6 = 33. A negative revenue gets its sign back at the end.
    const Wide scaled = Wide(revenue) * 100;
    // |scaled| / total to the nearest whole number, halves away from zero.
    const Wide rounded = (internal::wideAbs(scaled) * 2 + total) / (Wide(total) * 2);
    return internal::clampToInt64(scaled < 0 ? -rounded : rounded);
}

QString buildProductRevenueCsv(const ProductRevenueExportL10n &l10n, const QList<ProductRevenueExportRow> &rows)
{
    const qint64 total = productRevenueTotal(rows);
    QList<QStringList> records;
    records.reserve(rows.size());
    for (const ProductRevenueExportRow &row : rows) {
        records.append({csvFreeText(row.name), formatQty(row.qtyMilli), QString::number(row.revenue),
                        QString::number(row.margin), QString::number(productRevenueShare(row.revenue, total))});
    }
    return csvText({l10n.productHeader, l10n.qtyHeader, l10n.revenueHeader, l10n.marginHeader, l10n.shareHeader},
                   records);
}

doc::Document buildProductRevenueDocument(const QDateTime &generatedAt, const ProductRevenueExportL10n &l10n,
                                          const QString &monthLabel, const QList<ProductRevenueExportRow> &rows,
                                          const QString &shopName, const DocumentTheme &theme)
{
    const qint64 total = productRevenueTotal(rows);
    const LinedTable table = revenueTable(l10n, theme);
    QList<doc::BlockPtr> blocks{
        theme.text(shopName, 18, true),
        theme.text(l10n.title + QStringLiteral(" - ") + monthLabel, 12, false),
        theme.text(l10n.generatedAt + QLatin1Char(' ') + formatDocumentDateTime(generatedAt), 9, false,
                   documentGrey()),
        doc::vspace(8),
        theme.text(l10n.monthTotalLabel + QStringLiteral(" : ") + Ariary::format(total), 12, true),
        doc::vspace(10),
        table.headerRow(),
    };
    for (const ProductRevenueExportRow &row : rows) {
        blocks << table.row({row.name, formatQty(row.qtyMilli), Ariary::format(row.revenue), Ariary::format(row.margin),
                             QString::number(productRevenueShare(row.revenue, total)) + QStringLiteral(" %")});
    }
    // The repeated heading comes from the same table as the first heading row, so its columns line
    // up with the rows on every page.
    doc::Document document(doc::PageFormat::a4Portrait(28), blocks);
    document.setHeader(table.headerFromSecondPage());
    return document;
}

QByteArray buildProductRevenuePdf(const QDateTime &generatedAt, const ProductRevenueExportL10n &l10n,
                                  const QString &monthLabel, const QList<ProductRevenueExportRow> &rows,
                                  const QString &shopName)
{
    return buildProductRevenueDocument(generatedAt, l10n, monthLabel, rows, shopName, DocumentTheme::standard())
        .toPdf();
}

QString productRevenueMonthLabel(int year, int month)
{
    return frMonthName(month) + QLatin1Char(' ') + QString::number(year);
}

QString productRevenueFileName(int year, int month, const QString &extension)
{
    // The month is padded to two digits: 2026, 3 and ".pdf" give "korvi-ca-produits-2026-03.pdf".
    return QStringLiteral("korvi-ca-produits-") + QString::number(year) + QLatin1Char('-')
           + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + extension;
}

} // namespace korvi::core::exporting
