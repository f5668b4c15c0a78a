#include "features/reports/report_export.h"

#include "core/document/document_output.h"
#include "core/export/document_theme.h"
#include "core/live/when_finished.h"
#include "l10n/app_localizations.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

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
    inputs.tax = core::exporting::reportTaxEstimate(settings ? settings->taxRateBp : std::nullopt, summary.revenue);
    inputs.expenses = summary.operatingExpenses;
    inputs.generatedAt = generatedAt;
    inputs.profit = summary.netEstimatedProfit();
    inputs.periodLabel = periodLabel;
    inputs.receivable = summary.receivable;
    inputs.revenue = summary.revenue;
    inputs.salesCount = summary.salesCount;
    inputs.shopName = settings ? settings->shopName : texts.brandName();
    for (const data::TopProduct &product : top.mid(0, 5))
        inputs.topProducts.append(core::exporting::ReportProductLine{product.name, product.qtyMilli, product.revenue});
    return inputs;
}

namespace {

using Promise = std::shared_ptr<QPromise<void>>;

// Runs `step`, then ends the promise with its failure, or with success unless the step
// hands the promise on (it returns false).
template<class Step>
void settle(const Promise &promise, Step step)
{
    bool done = true;
    try {
        done = step();
    } catch (...) {
        promise->setException(std::current_exception());
    }
    if (done)
        promise->finish();
}

void deliver(QObject *context, const Promise &promise, const core::exporting::ReportInputs &inputs, bool print,
             std::shared_ptr<core::document::DocumentOutput> output)
{
    if (print) {
        settle(promise, [&] {
            const core::document::Document document =
                core::exporting::buildReportDocument(inputs, core::exporting::DocumentTheme::standard());
            output->print(document, inputs.l10n.title + QStringLiteral(" - ") + inputs.periodLabel);
            return true;
        });
        return;
    }
    // The fonts and layout of a page take longer than a frame.
    const QFuture<QByteArray> pdf = QtConcurrent::run([inputs] { return core::exporting::buildReportPdf(inputs); });
    core::whenFinished(pdf, context, [promise, output](QFuture<QByteArray> built) {
        settle(promise, [&] {
            output->share(built.result(), core::exporting::reportFileName());
            return true;
        });
    });
}

} // namespace

QFuture<void> deliverReport(QObject *context, ReportReads reads, const QString &periodLabel,
                            const QDateTime &generatedAt, bool print,
                            std::shared_ptr<core::document::DocumentOutput> output)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    core::whenFinished(reads.settings, context, [=](QFuture<std::optional<data::Setting>> settings) {
        core::whenFinished(reads.summary, context, [=](QFuture<data::PeriodSummary> summary) {
            core::whenFinished(reads.topProducts, context, [=](QFuture<QList<data::TopProduct>> top) {
                settle(promise, [&] {
                    const core::exporting::ReportInputs inputs =
                        reportInputs(summary.result(), top.result(), settings.result(), periodLabel, generatedAt);
                    deliver(context, promise, inputs, print, output);
                    return false;
                });
            });
        });
    });
    return promise->future();
}

} // namespace korvi::reports
