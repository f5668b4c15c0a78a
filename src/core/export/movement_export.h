#pragma once

#include "core/document/document.h"
#include "core/export/document_theme.h"
#include "core/stock/movement_totals.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace korvi::core::exporting {

// One movement of the journal, already resolved into the texts it shows.
struct MovementExportRow
{
    // Who recorded it; "—" when the user is not found.
    QString by;
    // "—" when the product is not found.
    QString productName;
    // Signed: positive for stock coming in, negative for stock going out.
    qint64 qtyMilli = 0;
    QString reasonLabel;
    // Empty when none.
    QString supplier;
    QString typeLabel;
    std::optional<qint64> unitCost;
    QDateTime when;
};

// The labels of both documents; the defaults are the French texts.
struct MovementExportL10n
{
    QString title = QStringLiteral("Mouvements de stock");
    QString generatedAt = QStringLiteral("Généré le");
    QString inLabel = QStringLiteral("Entré");
    QString outLabel = QStringLiteral("Sorti");
    QString outValueLabel = QStringLiteral("Valeur des pertes");
    QString inValueLabel = QStringLiteral("Valeur des entrées");
    QString dateHeader = QStringLiteral("Date");
    QString timeHeader = QStringLiteral("Heure");
    QString productHeader = QStringLiteral("Produit");
    QString typeHeader = QStringLiteral("Mouvement");
    QString qtyHeader = QStringLiteral("Quantité");
    QString reasonHeader = QStringLiteral("Motif");
    QString supplierHeader = QStringLiteral("Fournisseur");
    QString unitCostHeader = QStringLiteral("Coût unitaire");
    QString valueHeader = QStringLiteral("Valeur");
    QString byHeader = QStringLiteral("Par");
};

// The value of a movement in the CSV: its quantity taken without sign at its unit
// cost, to the nearest Ariary; none without a unit cost.
std::optional<qint64> movementExportValue(qint64 qtyMilli, std::optional<qint64> unitCost);

// The CSV text: the ten headings, then one line per movement in order.
QString buildMovementsCsv(const MovementExportL10n &l10n, const QList<MovementExportRow> &rows);

// The A4 landscape document: the shop, period and filter, the totals, then the table,
// whose heading row starts every page after the first.
struct MovementExportPdfInputs
{
    QString typeFilterLabel;
    QDateTime generatedAt;
    MovementExportL10n l10n;
    QString periodLabel;
    QList<MovementExportRow> rows;
    QString shopName;
    MovementTotals totals;
};
document::Document buildMovementsDocument(const MovementExportPdfInputs &inputs, const DocumentTheme &theme);
// Its PDF, in the bundled faces.
QByteArray buildMovementsPdf(const MovementExportPdfInputs &inputs);

// The totals the PDF shows: each row an exit when its quantity is negative, an entry
// otherwise, with its unit cost.
MovementTotals movementExportTotals(const QList<MovementExportRow> &rows);

// "korvi-mouvements-20260305-0907" followed by `extension` (".csv" or ".pdf").
QString movementsFileName(const QDateTime &generatedAt, const QString &extension);

} // namespace korvi::core::exporting
