/*
 * Lays out the period report as a list of blocks on an A4 page: the shop, the title and the
 * generation time, then a column of labelled amounts, an optional tax line, and the best-selling
 * products under a heading. Amounts go through figureLine, which puts the label on the left and
 * the Ariary amount right-aligned. The heading and each product row share productRow, so they use
 * the same three columns. The date helpers at the end convert to local time before printing.
 */
#include "core/export/report_pdf.h"

#include "core/document/blocks.h"
#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "core/sale/line_total.h"

namespace korvi::core::exporting {

namespace doc = korvi::core::document;

namespace {

// The size of the report's ordinary texts.
constexpr qreal kBodySize = 12;

// Both sides take the same bold flag, so a highlighted figure is bold in its label and in its
// amount. The 3 above and 3 below separate consecutive figures.
doc::BlockPtr figureLine(const DocumentTheme &theme, const QString &label, qint64 amount, bool bold)
{
    return doc::padded(doc::row({{theme.text(label, kBodySize, bold), 1},
                                 {doc::hspace(8), 0},
                                 {theme.line(Ariary::format(amount), kBodySize, bold, Qt::black, Qt::AlignRight), 0}},
                                doc::RowAlign::Top),
                       3, 3);
}

doc::BlockPtr ruleLine()
{
    return doc::padded(doc::rule(0.8, QColor(158, 158, 158)), 6, 6);
}

// Called with an empty name for the heading row, so the quantity and revenue headings sit over the
// same columns as the products' figures.
doc::BlockPtr productRow(const DocumentTheme &theme, const QString &name, const QString &qty, const QString &revenue)
{
    return doc::row({{theme.text(name, kBodySize, false), 6},
                     {theme.line(qty, kBodySize, false, Qt::black, Qt::AlignHCenter), 2},
                     {theme.line(revenue, kBodySize, false, Qt::black, Qt::AlignRight), 3}},
                    doc::RowAlign::Top);
}

} // namespace

std::optional<qint64> reportTaxEstimate(std::optional<qint64> taxRateBp, qint64 revenue)
{
    // With no rate there is no tax line at all, which buildReportDocument keeps apart from a
    // computed 0.
    if (!taxRateBp)
        return std::nullopt;
    return applyRateBp(revenue, *taxRateBp);
}

doc::Document buildReportDocument(const ReportInputs &in, const DocumentTheme &theme)
{
    const ReportL10n &l10n = in.l10n;
    const QColor grey = documentGrey();
    // The count row repeats figureLine's layout by hand because its value is a plain number, not
    // an amount in Ariary.
    QList<doc::BlockPtr> blocks{
        theme.text(in.shopName, 20, true),
        doc::vspace(2),
        theme.text(l10n.title + QStringLiteral(" - ") + in.periodLabel, 13, false),
        theme.text(l10n.generatedAt + QLatin1Char(' ') + formatDocumentDateTime(in.generatedAt), 9, false, grey),
        ruleLine(),
        figureLine(theme, l10n.collectedLabel, in.collected, true),
        figureLine(theme, l10n.soldLabel, in.revenue, false),
        doc::padded(doc::row({{theme.text(l10n.countLabel, kBodySize, false), 1},
                              {doc::hspace(8), 0},
                              {theme.line(QString::number(in.salesCount), kBodySize, false, Qt::black, Qt::AlignRight), 0}},
                             doc::RowAlign::Top),
                    3, 3),
        figureLine(theme, l10n.grossMarginLabel, in.grossMargin, false),
        figureLine(theme, l10n.expensesLabel, in.expenses, false),
        figureLine(theme, l10n.profitLabel, in.profit, true),
        figureLine(theme, l10n.receivableLabel, in.receivable, false),
    };
    if (in.tax)
        blocks << figureLine(theme, l10n.taxLabel, *in.tax, false);
    // A rule follows the heading row, then the products come in the order given.
    blocks << doc::vspace(16) << theme.text(l10n.topProductsTitle, 14, true) << doc::vspace(6)
           << productRow(theme, QString(), l10n.qtyHeader, l10n.revenueHeader) << ruleLine();
    for (const ReportProductLine &product : in.topProducts) {
        blocks << doc::padded(productRow(theme, product.name, formatQty(product.qtyMilli), Ariary::format(product.revenue)),
                              2, 2);
    }
    return doc::Document(doc::PageFormat::a4Portrait(28), blocks);
}

QByteArray buildReportPdf(const ReportInputs &inputs)
{
    return buildReportDocument(inputs, DocumentTheme::standard()).toPdf();
}

QString reportFileName()
{
    return QStringLiteral("rapport.pdf");
}

QString reportFailedMessage()
{
    return QStringLiteral("Impossible d'exporter le rapport");
}

QString formatDocumentDateTime(const QDateTime &moment)
{
    // The moment is moved to local time first, so a UTC moment prints as the device's clock shows
    // it.
    return moment.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString formatDocumentDate(const QDateTime &moment)
{
    return moment.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace korvi::core::exporting
