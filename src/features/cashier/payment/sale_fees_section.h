#pragma once

#include "core/sale/sale_fee.h"

#include <QList>
#include <QWidget>
#include <functional>

namespace korvi::cashier {

// What the fees card can do; an empty action (the payment screen is busy) leaves its
// controls inactive.
struct SaleFeesActions
{
    std::function<void()> add{};
    std::function<void(qsizetype index)> edit{};
    std::function<void(qsizetype index)> remove{};
};

// The card of the payment screen that lists the fees of the sale: the base they are
// computed on, one row per fee ("fee-row-<i>": its label, its rate for a percentage,
// "+ " and its amount; a click edits it, the bin "fee-delete-<i>" removes it) and
// "Ajouter des frais" ("fee-add").
class SaleFeesSection : public QWidget
{
    Q_OBJECT

public:
    SaleFeesSection(qint64 base, const QList<core::AppliedSaleFee> &fees, SaleFeesActions actions,
                    QWidget *parent = nullptr);

    // The row's label text: the label, with " (rate %)" for a percentage.
    static QString rowLabel(const core::AppliedSaleFee &fee);

    // Its controls in the order Tab visits them: each row then its bin, then "Ajouter des frais".
    const QList<QWidget *> &tabStops() const { return m_tabStops; }

private:
    QList<QWidget *> m_tabStops;
};

} // namespace korvi::cashier
