#pragma once

#include "core/document/document.h"
#include "core/export/document_theme.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace korvi::core::exporting {

// One product of the month, as the revenue-by-product screen shows it.
struct ProductRevenueExportRow
{
    qint64 margin = 0;
    QString name;
    qint64 qtyMilli = 0;
    qint64 revenue = 0;
};

// The labels of both documents; the defaults are the French texts.
struct ProductRevenueExportL10n
{
    QString title = QStringLiteral("CA par produit");
    QString generatedAt = QStringLiteral("Généré le");
    QString monthTotalLabel = QStringLiteral("CA du mois");
    QString productHeader = QStringLiteral("Produit");
    QString qtyHeader = QStringLiteral("Quantité vendue");
    QString revenueHeader = QStringLiteral("CA");
    QString marginHeader = QStringLiteral("Marge estimée");
    QString shareHeader = QStringLiteral("Part du CA");
};

// The sum of the rows' revenues.
qint64 productRevenueTotal(const QList<ProductRevenueExportRow> &rows);
// A row's share of `total` in whole percent, halves away from zero; 0 when the total
// is not positive.
qint64 productRevenueShare(qint64 revenue, qint64 total);

// The CSV text: the five headings, then per row the name, the quantity, the revenue,
// the margin and the share as plain numbers.
QString buildProductRevenueCsv(const ProductRevenueExportL10n &l10n, const QList<ProductRevenueExportRow> &rows);

// The A4 document: the shop and month, the month's total, then the table, whose
// heading row starts every page after the first.
document::Document buildProductRevenueDocument(const QDateTime &generatedAt, const ProductRevenueExportL10n &l10n,
                                               const QString &monthLabel, const QList<ProductRevenueExportRow> &rows,
                                               const QString &shopName, const DocumentTheme &theme);
// Its PDF, in the bundled faces.
QByteArray buildProductRevenuePdf(const QDateTime &generatedAt, const ProductRevenueExportL10n &l10n,
                                  const QString &monthLabel, const QList<ProductRevenueExportRow> &rows,
                                  const QString &shopName);

// "Mars 2026": the month as the screen and the document name it.
QString productRevenueMonthLabel(int year, int month);
// "korvi-ca-produits-2026-03" followed by `extension` (".csv" or ".pdf").
QString productRevenueFileName(int year, int month, const QString &extension);

} // namespace korvi::core::exporting
