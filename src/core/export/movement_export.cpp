/*
 * Writes the stock movement journal either as CSV text or as an A4 landscape PDF, both from the
 * same MovementExportRow list and MovementExportL10n labels. The CSV adds a value column from
 * movementExportValue and writes unit cost and value as plain integers. The PDF formats unit cost
 * in Ariary and has no value column. Instead it shows a totals line taken from the MovementTotals
 * in its inputs, which movementExportTotals can compute from the same rows. Only the CSV passes
 * free text through csvFreeText. Both show dates and times in local time.
 */
#include "core/export/movement_export.h"

#include "core/document/blocks.h"
#include "core/export/csv_layout.h"
#include "core/export/lined_table.h"
#include "core/export/report_pdf.h"
#include "core/export/text_file_export.h"
#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "core/sale/line_total.h"
#include "core/numeric/wide_math.h"

namespace korvi::core::exporting {

namespace doc = korvi::core::document;

namespace {

constexpr qreal kMovementCellSize = 8.5;

QString movementDate(const QDateTime &when)
{
    // Local time makes the date match the clock where the export is made, so a movement close to
    // midnight UTC can land on a different day than its stored instant.
    return when.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

QString movementTime(const QDateTime &when)
{
    return when.toLocalTime().toString(QStringLiteral("HH:mm"));
}

LinedTable movementTable(const MovementExportL10n &l10n, const DocumentTheme &theme)
{
    // The seven fixed widths add up to 468 pt, and the product and reason columns split what is
    // left of the landscape page equally between them.
    return LinedTable({LinedColumn{l10n.dateHeader, 78, Qt::AlignLeft},
                       LinedColumn{l10n.timeHeader, 42, Qt::AlignLeft},
                       LinedColumn{l10n.productHeader, std::nullopt, Qt::AlignLeft},
                       LinedColumn{l10n.typeHeader, 66, Qt::AlignLeft},
                       LinedColumn{l10n.qtyHeader, 52, Qt::AlignRight},
                       LinedColumn{l10n.reasonHeader, std::nullopt, Qt::AlignLeft},
                       LinedColumn{l10n.supplierHeader, 96, Qt::AlignLeft},
                       LinedColumn{l10n.unitCostHeader, 66, Qt::AlignRight},
                       LinedColumn{l10n.byHeader, 68, Qt::AlignLeft}},
                      theme, kMovementCellSize);
}

doc::BlockPtr totalsLine(const MovementExportL10n &l10n, const MovementTotals &totals, const DocumentTheme &theme)
{
    // Each total takes an equal share of the row. Only the value of entries is drawn in regular
    // weight, and the other three are drawn in bold.
    const auto cell = [&](const QString &label, const QString &value, bool bold) {
        return doc::RowItem{theme.text(label + QStringLiteral(" : ") + value, 10, bold), 1};
    };
    return doc::row({cell(l10n.inLabel, formatQty(totals.inMilli), true),
                     cell(l10n.outLabel, formatQty(totals.outMilli), true),
                     cell(l10n.outValueLabel, Ariary::format(totals.exitValue), true),
                     cell(l10n.inValueLabel, Ariary::format(totals.entryValue), false)},
                    doc::RowAlign::Top);
}

} // namespace

std::optional<qint64> movementExportValue(qint64 qtyMilli, std::optional<qint64> unitCost)
{
    if (!unitCost)
        return std::nullopt;
    // The sign is dropped, so -2500 and 2500 give the same value. The absolute value is taken wide
    // and then clamped, because the absolute value of the lowest qint64 does not fit in a qint64.
    const qint64 quantity = internal::clampToInt64(internal::wideAbs(qtyMilli));
    return lineTotalFor(quantity, *unitCost);
}

QString buildMovementsCsv(const MovementExportL10n &l10n, const QList<MovementExportRow> &rows)
{
    QList<QStringList> records;
    records.reserve(rows.size());
    for (const MovementExportRow &row : rows) {
        const std::optional<qint64> value = movementExportValue(row.qtyMilli, row.unitCost);
        // These ten cells follow the ten headings in order. Dates, times and quantities are made
        // here and are not passed through csvFreeText. Unit cost and value stay plain integers, so
        // a spreadsheet reads them as numbers.
        records.append({movementDate(row.when), movementTime(row.when), csvFreeText(row.productName),
                        csvFreeText(row.typeLabel), formatQty(row.qtyMilli), csvFreeText(row.reasonLabel),
                        csvFreeText(row.supplier), row.unitCost ? QString::number(*row.unitCost) : QString(),
                        value ? QString::number(*value) : QString(), csvFreeText(row.by)});
    }
    return csvText({l10n.dateHeader, l10n.timeHeader, l10n.productHeader, l10n.typeHeader, l10n.qtyHeader,
                    l10n.reasonHeader, l10n.supplierHeader, l10n.unitCostHeader, l10n.valueHeader, l10n.byHeader},
                   records);
}

doc::Document buildMovementsDocument(const MovementExportPdfInputs &in, const DocumentTheme &theme)
{
    const MovementExportL10n &l10n = in.l10n;
    const QColor grey = documentGrey();
    const LinedTable table = movementTable(l10n, theme);
    // The first page carries the heading row directly under the totals, and headerFromSecondPage
    // repeats it on later pages, so each page shows it once.
    QList<doc::BlockPtr> blocks{
        theme.text(in.shopName, 18, true),
        theme.text(l10n.title + QStringLiteral(" - ") + in.periodLabel, 12, false),
        theme.text(in.typeFilterLabel, 9, false, grey),
        theme.text(l10n.generatedAt + QLatin1Char(' ') + formatDocumentDateTime(in.generatedAt), 9, false, grey),
        doc::vspace(8),
        totalsLine(l10n, in.totals, theme),
        doc::vspace(10),
        table.headerRow(),
    };
    for (const MovementExportRow &row : in.rows) {
        // Only positive quantities get "+": 1500 is shown with a leading "+", while 0 gets no sign
        // and negative values keep whatever sign formatQty gives them.
        const QString qty = (row.qtyMilli >= 1 ? QStringLiteral("+") : QString()) + formatQty(row.qtyMilli);
        // Nine cells, one for each column of movementTable. The value column of the CSV is left
        // out here.
        blocks << table.row({movementDate(row.when), movementTime(row.when), row.productName, row.typeLabel, qty,
                             row.reasonLabel, row.supplier, row.unitCost ? Ariary::format(*row.unitCost) : QString(),
                             row.by});
    }
    doc::Document document(doc::PageFormat::a4Landscape(24), blocks);
    document.setHeader(table.headerFromSecondPage());
    return document;
}

QByteArray buildMovementsPdf(const MovementExportPdfInputs &inputs)
{
    return buildMovementsDocument(inputs, DocumentTheme::standard()).toPdf();
}

MovementTotals movementExportTotals(const QList<MovementExportRow> &rows)
{
    QList<MovementTotalsRecord> records;
    records.reserve(rows.size());
    for (const MovementExportRow &row : rows) {
        // A zero quantity is counted as an entry, because only negative quantities are exits.
        records.append(MovementTotalsRecord{row.qtyMilli, row.qtyMilli < 0 ? QStringLiteral("exit") : QStringLiteral("entry"),
                                            row.unitCost});
    }
    return computeMovementTotals(records);
}

QString movementsFileName(const QDateTime &generatedAt, const QString &extension)
{
    // exportStamp gives the date-and-minute part of the name, so two exports made in the same
    // minute share a file name.
    return QStringLiteral("korvi-mouvements-") + exportStamp(generatedAt) + extension;
}

} // namespace korvi::core::exporting
