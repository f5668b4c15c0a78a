/*
 * Turns products into a table of texts and lays a table of texts out as an A4 PDF. dataExportTable
 * chooses its columns from includePrice and whether counts are given, then fills one row per
 * product in that column order. buildDataExportDocument takes its columns and rows from
 * DataExportPdfInputs and lays them out as a single table block, with a page header and a
 * page-number footer on every page. The column count sets the table's widths, so each row is
 * expected to hold one text per column.
 */
#include "core/export/data_export_pdf.h"

#include "core/document/blocks.h"
#include "core/export/report_pdf.h"
#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "core/numeric/wide_math.h"
#include "core/stock/product_attributes.h"

namespace korvi::core::exporting {

namespace doc = korvi::core::document;

namespace {

constexpr qreal kDataCellSize = 10;

// The name column takes three shares of the width, every other column one.
QList<qreal> columnFlex(qsizetype count)
{
    // With five columns the shares are 3,1,1,1,1, so the name column gets 3/7 of the width. Zero
    // columns give an empty list, so the first entry is set only when it exists.
    QList<qreal> flex(count, 1);
    if (!flex.isEmpty())
        flex[0] = 3;
    return flex;
}

QColor titleGreen()
{
    return QColor(46, 125, 50);
}

} // namespace

DataExportTable dataExportTable(const QList<DataExportProduct> &products, bool includePrice,
                                const std::optional<QHash<QString, qint64>> &countedMilli)
{
    DataExportTable table;
    table.columns << QStringLiteral("Article") << QStringLiteral("Unité");
    if (includePrice)
        table.columns << QStringLiteral("Prix de vente");
    table.columns << (countedMilli ? QStringLiteral("Stock théorique") : QStringLiteral("Stock"));
    if (countedMilli)
        table.columns << QStringLiteral("Compté") << QStringLiteral("Écart");
    for (const DataExportProduct &product : products) {
        QStringList row{product.displayName,
                        productUnit(decodeProductAttributes(product.attributes)).value_or(QStringLiteral("-"))};
        if (includePrice)
            row << Ariary::format(product.salePrice);
        row << formatQty(product.stockMilli);
        if (countedMilli) {
            // A product missing from the map counts as its own stock, so its gap reads 0.
            const qint64 counted = countedMilli->value(product.id, product.stockMilli);
            row << formatQty(counted)
                << formatQty(internal::saturatedSub(counted, product.stockMilli));
        }
        table.rows.append(row);
    }
    return table;
}

doc::Document buildDataExportDocument(const DataExportPdfInputs &in, const DocumentTheme &theme)
{
    QList<doc::BlockPtr> header;
    for (const QString &title : in.columns)
        header.append(theme.text(title, kDataCellSize, true));
    QList<QList<doc::BlockPtr>> rows;
    rows.reserve(in.rows.size());
    for (const QStringList &cells : in.rows) {
        QList<doc::BlockPtr> row;
        for (const QString &cell : cells)
            row.append(theme.text(cell, kDataCellSize, false));
        rows.append(row);
    }
    doc::Document document(doc::PageFormat::a4Portrait(30),
                           {doc::table(columnFlex(in.columns.size()), header, rows)});
    // The header is built once, and the lambda hands back that same block for every page, ignoring
    // the page number and the page count.
    const doc::BlockPtr pageHeader = doc::column({
        theme.text(in.shopName, 12, true),
        theme.text(in.title, 20, true, titleGreen()),
        theme.text(QStringLiteral("Données de la sélection affichée - ") + formatDocumentDate(in.exportedAt), 9, false),
        doc::vspace(16),
    });
    document.setHeader([pageHeader](int, int) { return pageHeader; });
    document.setFooter(theme.pageNumberFooter(Qt::black));
    return document;
}

QByteArray buildDataExportPdf(const DataExportPdfInputs &inputs, const DocumentTheme &theme)
{
    return buildDataExportDocument(inputs, theme).toPdf();
}

QString dataExportFileName(const QDateTime &moment)
{
    // Milliseconds keep names apart between exports, but two exports made in the same millisecond
    // would get the same name.
    return QStringLiteral("korvi_export_") + QString::number(moment.toMSecsSinceEpoch()) + QStringLiteral(".pdf");
}

QString dataExportFailedMessage()
{
    return QStringLiteral("Impossible d’exporter le PDF.");
}

} // namespace korvi::core::exporting
