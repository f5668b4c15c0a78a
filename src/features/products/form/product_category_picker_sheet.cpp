/*
 * Builds the category picker as a column of sheet rows: a no-category row, one row per category, a
 * divider, and a new-category row. Each row emits picked with its own choice string. The category
 * rows sit in a FittingScrollArea capped at maxListHeight, and the new-category row stays outside
 * it. pickProductCategory sizes that cap from the window height and wraps the content in a
 * BottomSheet. The first pick finishes the sheet, and that choice is what the future yields.
 */
#include "features/products/form/product_category_picker_sheet.h"

#include "features/products/catalogue_widgets.h"
#include "features/products/product_form_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/bottom_sheet.h"
#include "ui/elided_label.h"
#include "ui/fitting_scroll_area.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::products {

using namespace Qt::StringLiterals;

namespace {

// The sheet's own padding and the room its new-category row and divider take.
constexpr int kSheetChrome = 48 + 64;

} // namespace

ProductCategoryPickerSheet::ProductCategoryPickerSheet(const QList<data::Category> &categories,
                                                       const std::optional<QString> &selectedId, int maxListHeight,
                                                       QWidget *parent)
    : QWidget(parent)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"category-picker"_s);

    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    // The no-category row is checked when no id is selected.
    rows->addWidget(addRow(texts.productFormNoCategory(), !selectedId, noneChoice, u"category-none"_s));
    for (const data::Category &category : categories)
        rows->addWidget(addRow(category.name, selectedId == category.id, category.id, u"category-" + category.id));
    auto *scroll = new ui::FittingScrollArea;
    scroll->setMaximumContentHeight(maxListHeight);
    scroll->setWidget(list);

    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(ui::colors::css(u"background: $line;"_s));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // The scroll area takes the spare height, with a stretch of 1.
    column->addWidget(scroll, 1);
    column->addWidget(divider);
    // The new-category row stays outside the scroll area, so it is visible however many categories
    // there are.
    column->addWidget(addRow(texts.productFormNewCategory(), false, newChoice, u"category-new"_s));
}

// Each row captures its choice by value. Rows are appended in creation order, which gives rows()
// its documented order.
QPushButton *ProductCategoryPickerSheet::addRow(const QString &text, bool selected, const QString &choice,
                                                const QString &name)
{
    QPushButton *row = internal::sheetRow(text, {}, {}, selected, u"category-row"_s);
    row->setObjectName(name);
    connect(row, &QPushButton::clicked, this, [this, choice] { emit picked(choice); });
    m_rows.append(row);
    return row;
}

QFuture<std::optional<QString>> pickProductCategory(QWidget *context, const QList<data::Category> &categories,
                                                    const std::optional<QString> &selectedId)
{
    // Example: an 800-pixel window gives 800*3/4 - 112 = 488 pixels for the list; a 200-pixel
    // window gives 38, raised to the floor of 120.
    const int windowHeight = context->window()->height();
    auto *content = new ProductCategoryPickerSheet(categories, selectedId,
                                                   qMax(120, windowHeight * 3 / 4 - kSheetChrome));
    auto *sheet = new ui::BottomSheet(content, context);
    // The sheet is the connection's context, so the link goes away with the sheet.
    QObject::connect(content, &ProductCategoryPickerSheet::picked, sheet,
                     [sheet](const QString &choice) { sheet->finish(choice); });
    return sheet->present<QString>();
}

} // namespace korvi::products
