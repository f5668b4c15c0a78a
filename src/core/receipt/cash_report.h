#pragma once

#include "core/cash/cash_totals.h"
#include "core/document/document.h"
#include "core/document/document_output.h"
#include "core/receipt/ticket_style.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace korvi::core::receipt {

// The labels of the cash report; the defaults are the French texts.
struct CashReportL10n
{
    QString title = QStringLiteral("Rapport de caisse");
    QString inProgressLabel = QStringLiteral("EN COURS");
    QString finalLabel = QStringLiteral("FINAL");
    QString cashierLabel = QStringLiteral("Caissier");
    QString openedLabel = QStringLiteral("Ouverture");
    QString closedLabel = QStringLiteral("Clôture");
    QString printedAtLabel = QStringLiteral("Édité le");
    QString floatLabel = QStringLiteral("Fond de caisse");
    QString collectedLabel = QStringLiteral("Total encaissé");
    QString cashLabel = QStringLiteral("dont espèces");
    QString mobileLabel = QStringLiteral("dont Mobile Money");
    QString cardLabel = QStringLiteral("dont carte");
    QString countLabel = QStringLiteral("Nombre de ventes");
    QString expensesLabel = QStringLiteral("Dépenses (tiroir)");
    QString cashInLabel = QStringLiteral("Entrées de caisse");
    QString cashOutLabel = QStringLiteral("Sorties de caisse");
    QString theoreticalLabel = QStringLiteral("Solde théorique");
    QString countedLabel = QStringLiteral("Montant compté");
    QString varianceLabel = QStringLiteral("Écart");
};

// What the report of one cash session prints.
struct CashReportInputs
{
    QString cashierName;
    // Absent while the session is open.
    std::optional<QDateTime> closedAt;
    // The cash the cashier counted at the closing.
    std::optional<qint64> counted;
    QDateTime printedAt;
    // A report printed at the closing; otherwise one marked as in progress, which
    // never shows the closing time, the counted amount or the difference.
    bool isFinal = false;
    CashReportL10n l10n;
    QDateTime openedAt;
    QString shopName;
    CashTotals totals;
};

// The cash session as the report names it.
struct CashReportSession
{
    QString cashierName;
    QDateTime openedAt;
    std::optional<QDateTime> closedAt;
};

// "+ 500 Ar" for a difference of zero or more, "− 500 Ar" (minus sign U+2212) below.
QString formatCashVariance(qint64 variance);

document::Document buildCashReportDocument(const CashReportInputs &inputs, const TicketStyle &style);

// The PDF of the cash report in the bundled ticket face.
QByteArray buildCashReportPdf(const CashReportInputs &inputs);

// What the report of `session` prints; `settingsShopName` is the settings row's shop
// name (none without a row) and `printedAt` the time now.
CashReportInputs cashReportInputs(bool isFinal, const CashReportSession &session, const CashTotals &totals,
                                  std::optional<qint64> counted, const std::optional<QString> &settingsShopName,
                                  const QDateTime &printedAt);

// The print job's name, which print dialogs propose as the PDF's file name: the
// title and the opening time, without "/" nor ":".
QString cashReportJobName(const CashReportInputs &inputs);

// Builds the report of `session` and prints it; `settingsShopName` is the settings
// row's shop name (none without a row) and `printedAt` the time now. Failures are
// logged and reported as Failed (the screen then shows receiptFailedMessage), never
// thrown: the session and its closing stand whatever happens here.
document::OutputResult printCashReport(document::DocumentOutput &output, bool isFinal,
                                       const CashReportSession &session, const CashTotals &totals,
                                       std::optional<qint64> counted,
                                       const std::optional<QString> &settingsShopName, const QDateTime &printedAt);

} // namespace korvi::core::receipt
