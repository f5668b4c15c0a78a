/*
 * Turns a period's read results into the PDF inputs and delivers them. deliverReport waits for the
 * settings, summary and top-product futures in turn on the thread of `context`, then builds the
 * inputs from their results. deliver then makes the document or the PDF bytes on a worker and
 * prints or shares the result back on that thread.
 */
#include "features/reports/report_export.h"

#include "core/document/document_output.h"
#include "core/export/document_theme.h"
#include "l10n/app_localizations.h"
#include "runtime/container/continue_on.h"
#include "ui/on_worker.h"

namespace korvi::reports {

core::exporting::ReportInputs reportInputs(const data::PeriodSummary &summary, const QList<data::TopProduct> &top,
                                           const std::optional<data::Setting> &settings, const QString &periodLabel,
                                           const QDateTime &generatedAt)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    core::exporting::ReportInputs inputs;
    inputs.l10n = core::exporting::ReportL10n{texts.reportsTitle(),
                                              texts.reportsSold(),
                                              texts.reportsCollected(),
                                              texts.salesCountLabel(summary.salesCount),
                                              texts.reportsGrossMargin(),
                                              texts.reportsExpenses(),
                                              texts.reportsProfit(),
                                              texts.reportsReceivable(),
                                              texts.reportsTax(),
                                              texts.reportsTopProductsPdf(),
                                              texts.reportsQty(),
                                              texts.reportsRevenue(),
                                              texts.reportsGeneratedOn()};
    inputs.collected = summary.collected;
    inputs.grossMargin = summary.grossProfit;
    // Without a settings row the rate is nullopt; the estimate is taken on revenue, not on margin.
    inputs.tax = core::exporting::reportTaxEstimate(settings ? settings->taxRateBp : std::nullopt, summary.revenue);
    inputs.expenses = summary.operatingExpenses;
    inputs.generatedAt = generatedAt;
    // Profit comes from the summary's own net estimate, not from the fields copied around it.
    inputs.profit = summary.netEstimatedProfit();
    inputs.periodLabel = periodLabel;
    inputs.receivable = summary.receivable;
    inputs.revenue = summary.revenue;
    inputs.salesCount = summary.salesCount;
    // Without a settings row the brand name is used for the shop's name.
    inputs.shopName = settings ? settings->shopName : texts.brandName();
    // At most the first five products, in the order they are given.
    for (const data::TopProduct &product : top.mid(0, 5))
        inputs.topProducts.append(core::exporting::ReportProductLine{product.name, product.qtyMilli, product.revenue});
    return inputs;
}

namespace {

// The fonts and layout of a page take longer than a frame: the document is made on a
// worker, then printed or shared on the thread of `context`, where the dialogs live.
QFuture<void> deliver(QObject *context, const core::exporting::ReportInputs &inputs, bool print,
                      std::shared_ptr<core::document::DocumentOutput> output)
{
    if (print) {
        // Printing needs a laid-out document and sharing needs PDF bytes, so the two branches
        // build different things on the worker.
        const QFuture<core::document::Document> document = ui::onWorker([inputs] {
            return core::exporting::buildReportDocument(inputs, core::exporting::DocumentTheme::standard());
        });
        // The inputs are captured again for the print job's title, built as "title - period".
        return app::continueOn(context, document, [output, inputs](QFuture<core::document::Document> built) {
            output->print(built.result(), inputs.l10n.title + QStringLiteral(" - ") + inputs.periodLabel);
        });
    }
    const QFuture<QByteArray> pdf = ui::onWorker([inputs] { return core::exporting::buildReportPdf(inputs); });
    return app::continueOn(context, pdf, [output](QFuture<QByteArray> built) {
        // result() rethrows a failed build here, before anything is shared.
        output->share(built.result(), core::exporting::reportFileName());
    });
}

} // namespace

QFuture<void> deliverReport(QObject *context, ReportReads reads, const QString &periodLabel,
                            const QDateTime &generatedAt, bool print,
                            std::shared_ptr<core::document::DocumentOutput> output)
{
    // The reads are awaited one after another: settings, then summary, then top products. Each
    // nested step captures the earlier futures by value, so all three results are at hand in the
    // innermost step.
    return app::chainOn(context, reads.settings, [=](QFuture<std::optional<data::Setting>> settings) {
        return app::chainOn(context, reads.summary, [=](QFuture<data::PeriodSummary> summary) {
            return app::chainOn(context, reads.topProducts, [=](QFuture<QList<data::TopProduct>> top) {
                const core::exporting::ReportInputs inputs =
                    reportInputs(summary.result(), top.result(), settings.result(), periodLabel, generatedAt);
                return deliver(context, inputs, print, output);
            });
        });
    });
}

} // namespace korvi::reports
