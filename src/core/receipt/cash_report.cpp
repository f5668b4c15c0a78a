/*
 * Lays out the cash report of one till session as ticket blocks and sends it to PDF or to a print
 * output. cashReportInputs gathers the session, totals and settings into CashReportInputs;
 * buildCashReportDocument turns them into a page through TicketStyle. printCashReport chains the
 * two inside runOutputAction, naming the job through cashReportJobName. Which rows appear depends
 * on isFinal and on whether optional or zero amounts are present.
 */
#include "core/receipt/cash_report.h"

#include "core/document/blocks.h"
#include "core/document/file_name.h"
#include "core/format/ariary.h"

namespace korvi::core::receipt {

namespace doc = korvi::core::document;

QString formatCashVariance(qint64 variance)
{
    // A difference of zero takes the plus sign.
    if (variance >= 0)
        return QStringLiteral("+ ") + Ariary::format(variance);
    // The amount's own "-" gives way to the minus sign, which also covers the one
    // difference whose absolute value has no qint64.
    return QStringLiteral("\u2212 ") + Ariary::format(variance).mid(1);
}

doc::Document buildCashReportDocument(const CashReportInputs &in, const TicketStyle &style)
{
    const CashReportL10n &l10n = in.l10n;
    const CashTotals &totals = in.totals;
    // Both lambdas only fix the emphasis flag of TicketStyle::reportLine: plain rows for details,
    // and emphasised rows for the collected total, the theoretical balance, the counted amount and
    // the difference.
    const auto line = [&](const QString &label, const QString &value) {
        return style.reportLine(label, value, false);
    };
    const auto emphasised = [&](const QString &label, const QString &value) {
        return style.reportLine(label, value, true);
    };

    QList<doc::BlockPtr> blocks{
        style.centred(in.shopName, 20),
        TicketStyle::space(2),
        style.centred(l10n.title, 15),
        style.centred(in.isFinal ? l10n.finalLabel : l10n.inProgressLabel, 13),
        TicketStyle::space(4),
        line(l10n.cashierLabel, in.cashierName),
        line(l10n.openedLabel, formatTicketDateTime(in.openedAt)),
    };
    // The closing time needs both a final report and a recorded closing; a final report whose
    // session has no closedAt simply leaves the row out.
    if (in.isFinal && in.closedAt)
        blocks << line(l10n.closedLabel, formatTicketDateTime(*in.closedAt));
    // The printing time is one left-aligned text in small print, not a label-value row.
    blocks << style.left(l10n.printedAtLabel + QLatin1Char(' ') + formatTicketDateTime(in.printedAt), 12)
           << TicketStyle::rule() << line(l10n.floatLabel, Ariary::format(totals.openingFloat))
           << TicketStyle::space(6) << emphasised(l10n.collectedLabel, Ariary::format(totals.collectedTotal()))
           << line(l10n.cashLabel, Ariary::format(totals.salesCash))
           << line(l10n.mobileLabel, Ariary::format(totals.salesMobile));
    // Card, cash-out and cash-in rows are printed only when positive, whereas the cash and mobile
    // rows always show, even at zero.
    if (totals.salesCard > 0)
        blocks << line(l10n.cardLabel, Ariary::format(totals.salesCard));
    blocks << line(l10n.countLabel, QString::number(totals.salesCount)) << TicketStyle::space(6)
           << line(l10n.expensesLabel, Ariary::format(totals.cashExpenses));
    if (totals.cashOut > 0)
        blocks << line(l10n.cashOutLabel, Ariary::format(totals.cashOut));
    if (totals.cashIn > 0)
        blocks << line(l10n.cashInLabel, Ariary::format(totals.cashIn));
    blocks << TicketStyle::rule() << emphasised(l10n.theoreticalLabel, Ariary::format(totals.theoretical()));
    // The counted amount and the difference need both a final report and a count; the sign of the
    // difference comes from formatCashVariance.
    if (in.isFinal && in.counted) {
        blocks << emphasised(l10n.countedLabel, Ariary::format(*in.counted))
               << emphasised(l10n.varianceLabel, formatCashVariance(totals.variance(*in.counted)));
    }
    return TicketStyle::page(blocks);
}

QByteArray buildCashReportPdf(const CashReportInputs &inputs)
{
    return buildCashReportDocument(inputs, TicketStyle::standard()).toPdf();
}

CashReportInputs cashReportInputs(bool isFinal, const CashReportSession &session, const CashTotals &totals,
                                  std::optional<qint64> counted, const std::optional<QString> &settingsShopName,
                                  const QDateTime &printedAt)
{
    // l10n is not set here, so the report keeps the French default labels.
    CashReportInputs in;
    in.cashierName = session.cashierName;
    in.closedAt = session.closedAt;
    in.counted = counted;
    in.printedAt = printedAt;
    in.isFinal = isFinal;
    in.openedAt = session.openedAt;
    in.shopName = ticketShopName(settingsShopName);
    in.totals = totals;
    return in;
}

QString cashReportJobName(const CashReportInputs &inputs)
{
    return document::portableFileName(inputs.l10n.title + QLatin1Char(' ') + formatTicketDateTime(inputs.openedAt));
}

document::OutputResult printCashReport(document::DocumentOutput &output, bool isFinal,
                                       const CashReportSession &session, const CashTotals &totals,
                                       std::optional<qint64> counted,
                                       const std::optional<QString> &settingsShopName, const QDateTime &printedAt)
{
    // Building the inputs and the document happens inside the action too, so an exception thrown
    // while laying out goes through runOutputAction just like a print failure.
    return document::runOutputAction("printing a cash report", [&] {
        const CashReportInputs in = cashReportInputs(isFinal, session, totals, counted, settingsShopName, printedAt);
        return output.print(buildCashReportDocument(in, TicketStyle::standard()), cashReportJobName(in));
    });
}

} // namespace korvi::core::receipt
