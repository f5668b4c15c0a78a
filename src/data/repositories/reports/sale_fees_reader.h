#pragma once

#include <QMutex>
#include <QSet>
#include <QString>
#include <optional>

namespace korvi::data::internal {

// Reads the total of a sale's stored fees for the reports. A column that does not decode
// (written by another device or restored from a backup) counts as no fees: one bad row
// must not turn a whole report into an error. Each such sale is logged once for the life
// of the reader, not again at every refresh of a live report. Safe to share between the
// jobs of the database worker and the thread that owns the repository.
class SaleFeesReader
{
public:
    // The sum of the amounts of the applied fees stored in `additionalFees`; 0 for none,
    // an empty text or a text that does not decode.
    qint64 feesTotal(const QString &saleId, const std::optional<QString> &additionalFees);

private:
    void logOnce(const QString &saleId, const char *reason);

    QMutex m_mutex;
    QSet<QString> m_logged;
};

} // namespace korvi::data::internal
