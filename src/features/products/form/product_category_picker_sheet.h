#pragma once

#include "data/local/tables/categories_table.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QPushButton;

namespace korvi::products {

// The content of the sheet on which the product form picks a category: "Aucune", one
// row per category in the order given, a divider, then "➕ Nouvelle catégorie…". The
// selected row carries a check mark. A tap emits picked() with the category id,
// noneChoice or newChoice. The category rows scroll past `maxListHeight`.
class ProductCategoryPickerSheet : public QWidget
{
    Q_OBJECT

public:
    static inline const QString noneChoice = QStringLiteral("__none__");
    static inline const QString newChoice = QStringLiteral("__new__");

    ProductCategoryPickerSheet(const QList<data::Category> &categories, const std::optional<QString> &selectedId,
                               int maxListHeight, QWidget *parent = nullptr);

    // The rows in order: "Aucune", the categories, the new-category row.
    const QList<QPushButton *> &rows() const { return m_rows; }

signals:
    void picked(const QString &choice);

private:
    QPushButton *addRow(const QString &text, bool selected, const QString &choice, const QString &name);

    QList<QPushButton *> m_rows;
};

// Opens the picker as a bottom sheet over the window of `context`, at most three
// quarters of the window's height; yields the choice, or none when dismissed.
QFuture<std::optional<QString>> pickProductCategory(QWidget *context, const QList<data::Category> &categories,
                                                    const std::optional<QString> &selectedId);

} // namespace korvi::products
