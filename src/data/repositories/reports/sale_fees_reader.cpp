/*
 * Sums a sale's stored additional fees for the reports, and turns a column that fails to decode
 * into 0 with a single warning for that sale. feesTotal decodes the column and adds up the
 * amounts. On a decoding error it hands the sale id to logOnce, whose mutex-guarded set of
 * already-logged ids suppresses repeat warnings.
 */
#include "data/repositories/reports/sale_fees_reader.h"

#include "core/sale/sale_fee.h"
#include "data/repositories/reports/report_figures.h"

#include <QLoggingCategory>
#include <QMutexLocker>
#include <stdexcept>

namespace korvi::data::internal {

namespace {
Q_LOGGING_CATEGORY(reportsLog, "korvi.reports")
}

qint64 SaleFeesReader::feesTotal(const QString &saleId, const std::optional<QString> &additionalFees)
{
    // Absent and empty columns are answered without decoding.
    if (!additionalFees || additionalFees->isEmpty())
        return 0;
    try {
        qint64 total = 0;
        for (const core::AppliedSaleFee &fee : core::decodeSaleFees(additionalFees))
            addClamped(total, fee.amount());
        return total;
    } catch (const std::invalid_argument &error) {
        // Only std::invalid_argument is caught; any other exception from decoding reaches the
        // caller.
        logOnce(saleId, error.what());
        return 0;
    }
}

void SaleFeesReader::logOnce(const QString &saleId, const char *reason)
{
    {
        QMutexLocker lock(&m_mutex);
        // Checking and inserting under one lock means two jobs reporting the same sale at once
        // still log it only once; the warning itself is written after the lock is released.
        if (m_logged.contains(saleId))
            return;
        m_logged.insert(saleId);
    }
    qCWarning(reportsLog).noquote() << "sale" << saleId << "has unreadable additional fees (" << reason
                                    << "); the reports count it without fees";
}

} // namespace korvi::data::internal
