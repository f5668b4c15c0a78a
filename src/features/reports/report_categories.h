#pragma once

#include "data/repositories/reports/category_slice.h"
#include "features/reports/report_section_rows.h"

#include <QList>
#include <functional>
#include <optional>

namespace korvi::reports {

// "Ventes par catégorie": the first five slices, each with its icon and name, a bar
// and its share of all the slices' revenue. "Aucune donnée" without slices.
class ReportCategories : public ReportSectionRows
{
    Q_OBJECT

public:
    using NameOf = std::function<QString(const std::optional<QString> &categoryId)>;

    explicit ReportCategories(QWidget *parent = nullptr);

    void setSlices(const QList<data::CategorySlice> &slices, const NameOf &nameOf, const NameOf &iconOf);
};

} // namespace korvi::reports
