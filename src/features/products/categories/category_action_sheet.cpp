/*
 * Asks which action to take on a category and turns the tapped row into a future. The content
 * widget emits chosen() when a row is clicked. pickCategoryAction connects that signal to the
 * bottom sheet's finish with the action as an int, then maps the sheet's optional int back to a
 * CategoryAction.
 */
#include "features/products/categories/category_action_sheet.h"

#include "ui/app_icons.h"
#include "features/products/catalogue_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/bottom_sheet.h"

#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::products {

using namespace Qt::StringLiterals;

CategoryActionSheet::CategoryActionSheet(QWidget *parent)
    : QWidget(parent)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"category-action-sheet"_s);
    // The edit row takes the default ink color; only the delete row passes dangerRed.
    m_edit = internal::sheetRow(texts.categoryActionEdit(), QByteArray(ui::icons::pencil));
    m_edit->setObjectName(u"category-action-edit"_s);
    m_delete = internal::sheetRow(texts.categoryActionDelete(), QByteArray(ui::icons::trash), ui::colors::dangerRed);
    m_delete->setObjectName(u"category-action-delete"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_edit);
    column->addWidget(m_delete);
    // The rows only emit chosen(); the sheet that hosts this widget is what closes and delivers
    // the answer.
    connect(m_edit, &QPushButton::clicked, this, [this] { emit chosen(CategoryAction::edit); });
    connect(m_delete, &QPushButton::clicked, this, [this] { emit chosen(CategoryAction::remove); });
}

QFuture<std::optional<CategoryAction>> pickCategoryAction(QWidget *context)
{
    auto *content = new CategoryActionSheet;
    auto *sheet = new ui::BottomSheet(content, context);
    QObject::connect(content, &CategoryActionSheet::chosen, sheet,
                     [sheet](CategoryAction action) { sheet->finish(int(action)); });
    QFuture<std::optional<int>> picked = sheet->present<int>();
    return picked.then([](std::optional<int> value) -> std::optional<CategoryAction> {
        if (!value)
            return std::nullopt;
        // This cast is valid only because every value passed to finish comes from a
        // CategoryAction.
        return CategoryAction(*value);
    });
}

} // namespace korvi::products
