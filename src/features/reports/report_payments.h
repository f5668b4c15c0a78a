#pragma once

#include "data/repositories/reports/payment_slice.h"
#include "features/reports/report_section_rows.h"

#include <QColor>
#include <QList>

namespace korvi::reports {

// "Moyens de paiement": one row per method, largest amount first: its label, a bar of
// its share in the method's colour, and the share. "Aucune donnée" when nothing was
// received.
class ReportPayments : public ReportSectionRows
{
    Q_OBJECT

public:
    explicit ReportPayments(QWidget *parent = nullptr);

    void setSlices(const QList<data::PaymentSlice> &slices);

    // Mobile money in its operator's colour, every other method in green.
    static QColor colorOf(const QString &method);
};

} // namespace korvi::reports
