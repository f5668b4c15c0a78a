/*
 * Builds the scrollable preview of one analysed plan. The constructor lays out a card per sample
 * product and, only when the plan has them, the characteristics, duplicates, category,
 * ignored-column and rejected-row parts. Choice chips, check boxes, confirm and cancel report only
 * through the Actions callbacks. setChoice keeps the chips and the confirm button's count in step
 * with the chosen duplicate strategy.
 */
#include "features/import/import_preview_view.h"

#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "features/import/import_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/choice_chip.h"
#include "ui/elided_label.h"
#include "ui/slim_scroll_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvi::importing {

using namespace Qt::StringLiterals;
using core::importing::ImportedProduct;
using core::importing::ImportPlan;
using core::importing::RejectReason;
using data::DuplicateStrategy;

namespace {

QString reasonText(RejectReason reason)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    switch (reason) {
    case RejectReason::emptyName:
        return texts.importRejectEmptyName();
    case RejectReason::unreadableNumber:
        return texts.importRejectUnreadableNumber();
    case RejectReason::duplicateInFile:
        return texts.importRejectDuplicate();
    case RejectReason::numberTooLarge:
        return texts.importRejectNumberTooLarge();
    }
    // Reached only by a value outside the listed reasons, which then adds an empty entry to the
    // list.
    return {};
}

QString rejectedLine(const ImportPlan &plan)
{
    QStringList reasons;
    for (const RejectReason reason : plan.rejectReasons())
        reasons.append(reasonText(reason));
    // One text per entry of plan.rejectReasons() is joined after the row count. For example, three
    // rejected rows with an empty name and a duplicate reason read as the count text followed by
    // "(reason one, reason two)".
    return l10n::AppLocalizations::of().importRejectedRows(plan.rejectedRows.size()) + u" ("_s
           + reasons.join(u", "_s) + u")"_s;
}

} // namespace

qsizetype ImportPreviewView::importedCount(const ImportPlan &plan, DuplicateStrategy choice)
{
    // Existing products count only when they are to be updated. With 5 new and 3 existing
    // products, skip gives 5 and update gives 8.
    return plan.newProducts.size() + (choice == DuplicateStrategy::update ? plan.existingProducts.size() : 0);
}

ImportPreviewView::ImportPreviewView(const ImportPlan &plan, DuplicateStrategy choice, const QSet<QString> &kept,
                                     Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_plan(plan)
    , m_actions(std::move(actions))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"import-preview"_s);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(12);
    if (plan.lowConfidence)
        column->addWidget(internal::redNotice(texts.importLowConfidence(), u"import-low-confidence"_s));
    column->addWidget(internal::bodyLine(texts.importSheetUsed(plan.sheetName), u"import-sheet"_s));
    // The found count adds new and existing products whatever the choice, so 5 new and 3 existing
    // show 8 here even when the confirm button says 5.
    column->addWidget(ui::styledLabel(texts.importFoundProducts(plan.newProducts.size() + plan.existingProducts.size()),
                                      ui::AppText::po(700, 18), u"import-found"_s));
    for (const ImportedProduct &product : plan.previewSample())
        column->addWidget(productCard(product));
    if (!plan.attributeNames().isEmpty())
        column->addWidget(attributesCard(kept));
    // Only this card creates the skip and update chips, so a plan without existing products leaves
    // them null.
    if (!plan.existingProducts.isEmpty())
        column->addWidget(duplicatesCard());
    if (!plan.newCategoryNames.isEmpty())
        column->addWidget(
            internal::bodyLine(texts.importCategoriesToCreate(plan.newCategoryNames.size()), u"import-categories"_s));
    if (!plan.ignoredHeaders.isEmpty())
        column->addWidget(internal::bodyLine(texts.importIgnoredColumns(plan.ignoredHeaders.join(u", "_s)),
                                             u"import-ignored-columns"_s));
    if (!plan.rejectedRows.isEmpty())
        column->addWidget(internal::bodyLine(rejectedLine(plan), u"import-rejected"_s));
    column->addSpacing(4);
    // Created without text; setChoice() at the end of the constructor writes its count.
    m_confirm = internal::actionButton({}, ui::buttonKind::primary, u"import-confirm"_s);
    connect(m_confirm, &QPushButton::clicked, this, [this] { m_actions.confirm(); });
    column->addWidget(m_confirm);
    QPushButton *cancel = internal::actionButton(texts.commonCancel(), ui::buttonKind::secondary, u"import-cancel"_s);
    connect(cancel, &QPushButton::clicked, this, [this] { m_actions.cancel(); });
    column->addWidget(cancel);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"import-preview-scroll"_s);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Makes the area and the content inside its viewport transparent, so the screen's background
    // shows through.
    scroll->setStyleSheet(u"QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    ui::useSlimScrollBar(scroll);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // Must come after m_confirm is created, because setChoice() writes the confirm label.
    setChoice(choice);
}

void ImportPreviewView::setChoice(DuplicateStrategy choice)
{
    // Without a duplicates card there are no chips to mark, but the confirm count is still
    // updated.
    if (m_skip) {
        m_skip->setChecked(choice == DuplicateStrategy::skip);
        m_update->setChecked(choice == DuplicateStrategy::update);
    }
    m_confirm->setText(l10n::AppLocalizations::of().importConfirm(importedCount(m_plan, choice)));
}

QWidget *ImportPreviewView::productCard(const ImportedProduct &product) const
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    auto *name = new ui::ElidedLabel(product.name);
    name->setObjectName(u"import-product-name"_s);
    ui::AppText::po(600, 14).applyTo(name);
    left->addWidget(name);
    if (product.categoryName)
        left->addWidget(ui::styledLabel(*product.categoryName, ui::AppText::po(500, 12, ui::colors::mutedGrey),
                                        u"import-product-category"_s));
    // The name column takes the stretch, so a long name is elided instead of pushing the price and
    // stock aside.
    row->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    // A missing price or stock is shown as zero.
    QLabel *price = ui::styledLabel(core::Ariary::format(product.salePrice.value_or(0)), ui::AppText::po(700, 14),
                                    u"import-product-price"_s);
    price->setAlignment(Qt::AlignRight);
    right->addWidget(price);
    QLabel *stock = ui::styledLabel(
        l10n::AppLocalizations::of().cashierV2InStock(core::formatQty(product.stockMilli.value_or(0))),
        ui::AppText::po(500, 12, ui::colors::mutedGrey), u"import-product-stock"_s);
    stock->setAlignment(Qt::AlignRight);
    right->addWidget(stock);
    row->addLayout(right);
    auto *card = new ui::AppCard(body, 12);
    card->setObjectName(u"import-product-card"_s);
    return card;
}

QWidget *ImportPreviewView::attributesCard(const QSet<QString> &kept)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(
        ui::styledLabel(texts.importAttributesTitle(), ui::AppText::po(700, 15), u"import-attributes-title"_s));
    column->addWidget(internal::bodyLine(texts.importAttributesHint(), u"import-attributes-hint"_s));
    for (const QString &name : m_plan.attributeNames()) {
        auto *box = new QCheckBox(name);
        box->setObjectName(u"import-attribute"_s);
        // The initial state is set before the connection is made, so building the card sends no
        // keep callbacks.
        box->setChecked(kept.contains(name));
        ui::AppText::po(500, 14).applyTo(box);
        // Each box reports its own name and new state to the flow, which adds the name to or
        // removes it from its kept set.
        connect(box, &QCheckBox::toggled, this, [this, name](bool checked) { m_actions.keep(name, checked); });
        column->addWidget(box);
    }
    auto *card = new ui::AppCard(body);
    card->setObjectName(u"import-attributes"_s);
    return card;
}

QWidget *ImportPreviewView::duplicatesCard()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(ui::styledLabel(texts.importDuplicatesFound(m_plan.existingProducts.size()),
                                      ui::AppText::po(600, 14), u"import-duplicates-title"_s));
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    m_skip = new ui::ChoiceChip(texts.importSkipDuplicates());
    m_skip->setObjectName(u"import-skip-chip"_s);
    m_update = new ui::ChoiceChip(texts.importUpdateDuplicates());
    m_update->setObjectName(u"import-update-chip"_s);
    for (auto [chip, choice] : {std::pair{m_skip, DuplicateStrategy::skip}, std::pair{m_update, DuplicateStrategy::update}}) {
        // A click on the chip already chosen keeps it chosen.
        connect(chip, &QAbstractButton::clicked, this, [this, choice] {
            setChoice(choice);
            // The flow then stores the choice and calls setChoice on this view again, which sets
            // the same state.
            m_actions.choose(choice);
        });
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);
    auto *card = new ui::AppCard(body);
    card->setObjectName(u"import-duplicates"_s);
    return card;
}

} // namespace korvi::importing
