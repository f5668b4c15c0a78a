#pragma once

#include "core/export/report_pdf.h"
#include "data/local/tables/settings_table.h"
#include "data/repositories/reports/period_summary.h"
#include "data/repositories/reports/top_product.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QObject;

namespace korvi::core::document {
class DocumentOutput;
}

namespace korvi::reports {

// The report of a period as the PDF gets it: the summary's figures, the tax at the
// shop's rate (none without a rate), the best sellers in their order, the shop's name
// ("Korvi+" without a settings row) and the French labels.
core::exporting::ReportInputs reportInputs(const data::PeriodSummary &summary, const QList<data::TopProduct> &top,
                                           const std::optional<data::Setting> &settings, const QString &periodLabel,
                                           const QDateTime &generatedAt);

// What the report of a period is made of, as it is being read.
struct ReportReads
{
    QFuture<std::optional<data::Setting>> settings;
    QFuture<data::PeriodSummary> summary;
    QFuture<QList<data::TopProduct>> topProducts;
};

// Once everything is read, prints the report through `output` (print true) or offers
// its PDF as "rapport.pdf", written on a worker. Fails when a read, building, printing
// or sharing fails; a closed dialog is no failure. Nothing happens after `context` is
// gone.
QFuture<void> deliverReport(QObject *context, ReportReads reads, const QString &periodLabel,
                            const QDateTime &generatedAt, bool print,
                            std::shared_ptr<core::document::DocumentOutput> output);

} // namespace korvi::reports
