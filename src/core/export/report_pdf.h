#pragma once

#include "core/document/document.h"
#include "core/export/document_theme.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace korvi::core::exporting {

// The labels of the period report; the defaults are the French texts. `countLabel`
// is the number of sales in words ("Aucune vente", "1 vente", "3 ventes"), which the
// screen fills.
struct ReportL10n
{
    QString title = QStringLiteral("Rapports");
    QString soldLabel = QStringLiteral("Vendu");
    QString collectedLabel = QStringLiteral("Encaissé");
    QString countLabel;
    QString grossMarginLabel = QStringLiteral("Marge brute");
    QString expensesLabel = QStringLiteral("Dépenses (fixes et variables)");
    QString profitLabel = QStringLiteral("Votre bénéfice estimé");
    QString receivableLabel = QStringLiteral("À recevoir au client");
    QString taxLabel = QStringLiteral("Impôt estimé");
    QString topProductsTitle = QStringLiteral("Produits les plus vendus");
    QString qtyHeader = QStringLiteral("Qté");
    QString revenueHeader = QStringLiteral("CA");
    QString generatedAt = QStringLiteral("Généré le");
};

// One best-selling product of the period.
struct ReportProductLine
{
    QString name;
    qint64 qtyMilli = 0;
    qint64 revenue = 0;
};

// The figures of the chosen period as the reports screen computed them (whole Ariary).
struct ReportInputs
{
    qint64 collected = 0;
    qint64 grossMargin = 0;
    // None leaves the tax line out; 0 is shown.
    std::optional<qint64> tax;
    qint64 expenses = 0;
    QDateTime generatedAt;
    ReportL10n l10n;
    // The gross margin less the operating expenses.
    qint64 profit = 0;
    QString periodLabel;
    // What customers still owe.
    qint64 receivable = 0;
    qint64 revenue = 0;
    qint64 salesCount = 0;
    QString shopName;
    // The best sellers in their order (the screen passes at most five).
    QList<ReportProductLine> topProducts;
};

// The tax the report estimates: the shop's rate applied to the revenue, rounded to
// the nearest Ariary (0 when the rate or the revenue is not positive); none when the
// shop has no rate.
std::optional<qint64> reportTaxEstimate(std::optional<qint64> taxRateBp, qint64 revenue);

// The one-page A4 report of a period.
document::Document buildReportDocument(const ReportInputs &inputs, const DocumentTheme &theme);
// Its PDF, in the bundled faces. Reads no storage.
QByteArray buildReportPdf(const ReportInputs &inputs);

// "rapport.pdf", and the message shown when printing or sharing the report failed.
QString reportFileName();
QString reportFailedMessage();

// "05/03/2026 09:07": the local date and time printed on reports and exports.
QString formatDocumentDateTime(const QDateTime &moment);
// "05/03/2026".
QString formatDocumentDate(const QDateTime &moment);

} // namespace korvi::core::exporting
