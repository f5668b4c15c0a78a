#pragma once

#include "core/document/document.h"
#include "core/export/document_theme.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace korvi::core::exporting {

// A product shown on a product, stock or inventory screen, as the export reads it.
struct DataExportProduct
{
    QString id;
    // The name with its attribute values, as screens show it.
    QString displayName;
    // The product's attributes as stored (JSON text), for its sales unit.
    std::optional<QString> attributes;
    qint64 salePrice = 0;
    qint64 stockMilli = 0;
};

// The columns and the rows of the exported table, one text per column.
struct DataExportTable
{
    QStringList columns;
    QList<QStringList> rows;
};

// "Article", "Unité", "Prix de vente" when `includePrice`, then "Stock" — or, on the
// inventory (`countedMilli` given), "Stock théorique", "Compté" and "Écart" — with one
// row per product in order. A product the count map lacks counts as its stock.
DataExportTable dataExportTable(const QList<DataExportProduct> &products, bool includePrice,
                                const std::optional<QHash<QString, qint64>> &countedMilli);

// What the export document shows.
struct DataExportPdfInputs
{
    QDateTime exportedAt;
    QStringList columns;
    QList<QStringList> rows;
    QString shopName;
    QString title;
};

// The A4 document: on every page the shop, the title and the export date, then the
// bordered table, its heading row repeated at the top of each page it goes on to;
// "n / N" at the foot of each page.
document::Document buildDataExportDocument(const DataExportPdfInputs &inputs, const DocumentTheme &theme);
// Its PDF in the faces of `theme` (the program's bundled regular and bold faces).
QByteArray buildDataExportPdf(const DataExportPdfInputs &inputs, const DocumentTheme &theme);

// "korvi_export_" followed by the milliseconds since 1970 and ".pdf".
QString dataExportFileName(const QDateTime &moment);
// The message shown when the export failed.
QString dataExportFailedMessage();

} // namespace korvi::core::exporting
