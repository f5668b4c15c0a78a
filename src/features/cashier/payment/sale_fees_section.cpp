/*
 * Builds the payment screen's fees card from a base and a list of applied fees. Each fee becomes a
 * clickable row, showing its label with any rate and its amount, plus a bin button. Clicks call
 * the matching callback in SaleFeesActions with the row's index. An empty callback leaves its
 * control disabled. The controls are gathered in m_tabStops in visiting order, for the caller to
 * chain focus.
 */
#include "features/cashier/payment/sale_fees_section.h"

#include "core/format/ariary.h"
#include "features/cashier/cashier_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

// A fixed fee has no percentBp and shows its bare label; a percentage shows as "label (rate %)",
// the rate written by core::feePercentText.
QString SaleFeesSection::rowLabel(const core::AppliedSaleFee &fee)
{
    if (!fee.percentBp())
        return fee.label();
    return fee.label() + u" ("_s + core::feePercentText(*fee.percentBp()) + u" %)"_s;
}

SaleFeesSection::SaleFeesSection(qint64 base, const QList<core::AppliedSaleFee> &fees, SaleFeesActions actions,
                                 QWidget *parent)
    : QWidget(parent)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"SaleFeesSection"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(ui::styledLabel(texts.saleFeesTitle(), ui::AppText::po(800, 15)));
    QLabel *baseText = internal::styledLabel(texts.saleFeeBase(core::Ariary::format(base)),
                                             ui::AppText::po(500, 12, ui::colors::mutedGrey), true);
    baseText->setObjectName(u"fee-base"_s);
    column->addWidget(baseText);

    for (qsizetype i = 0; i < fees.size(); ++i) {
        const QString index = QString::number(i);
        // The disabled rule keeps the quiet ground, so a row without an edit action looks the same
        // but loses its hover tint.
        QPushButton *row = internal::rowButton(
            u"fee-row-"_s + index,
            ui::colors::css(u"QPushButton { background: $quietGround; border: 1px solid $line;"
                            " border-radius: 12px; text-align: left; } QPushButton:hover { background: $paleViolet; }"
                            " QPushButton:disabled { background: $quietGround; }"_s));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 8, 8, 8);
        auto *labels = new QVBoxLayout;
        labels->setSpacing(2);
        QLabel *label = ui::styledLabel(rowLabel(fees[i]), ui::AppText::po(600, 14));
        label->setObjectName(u"fee-label-"_s + index);
        QLabel *amount = ui::styledLabel(u"+ "_s + core::Ariary::format(fees[i].amount()),
                                         ui::AppText::po(700, 13, ui::colors::brandViolet));
        amount->setObjectName(u"fee-amount-"_s + index);
        labels->addWidget(label);
        labels->addWidget(amount);
        line->addLayout(labels, 1);
        // The bin is laid out inside the row button, so it is a child of the row and a separate
        // click target.
        QPushButton *remove = internal::kindButton(QString(), "");
        remove->setObjectName(u"fee-delete-"_s + index);
        remove->setToolTip(texts.saleFeesDelete());
        remove->setFlat(true);
        remove->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::trash), 18, ui::colors::dangerRed)));
        remove->setEnabled(bool(actions.remove));
        line->addWidget(remove);
        internal::fitRowButton(row);
        // Disabling the row also disables the bin inside it, whatever actions.remove holds.
        row->setEnabled(bool(actions.edit));
        if (actions.edit)
            connect(row, &QPushButton::clicked, this, [edit = actions.edit, i] { edit(i); });
        if (actions.remove)
            connect(remove, &QPushButton::clicked, this, [erase = actions.remove, i] { erase(i); });
        column->addWidget(row);
        // Each row is followed by its own bin, so Tab goes row 0, bin 0, row 1, bin 1 and so on.
        m_tabStops.append({row, remove});
    }

    QPushButton *add = internal::kindButton(texts.saleFeesAdd(), ui::buttonKind::secondary);
    add->setObjectName(u"fee-add"_s);
    add->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::plus), 16, ui::colors::brandViolet)));
    add->setEnabled(bool(actions.add));
    if (actions.add)
        connect(add, &QPushButton::clicked, this, [onAdd = actions.add] { onAdd(); });
    column->addWidget(add, 0, Qt::AlignLeft);
    // The add button always comes last, even with no fees.
    m_tabStops.append(add);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ui::AppCard(body));
}

} // namespace korvi::cashier
