#pragma once

#include <QFuture>
#include <QWidget>
#include <optional>

class QPushButton;

namespace korvi::products {

// What may be done to a category from its chip.
enum class CategoryAction { edit, remove };

// The content of the sheet that asks what to do with a category: "Renommer / Changer
// l'emoji" and, in red, "Supprimer la catégorie". A tap emits chosen().
class CategoryActionSheet : public QWidget
{
    Q_OBJECT

public:
    explicit CategoryActionSheet(QWidget *parent = nullptr);

    QPushButton *editRow() const { return m_edit; }
    QPushButton *deleteRow() const { return m_delete; }

signals:
    void chosen(korvi::products::CategoryAction action);

private:
    QPushButton *m_edit;
    QPushButton *m_delete;
};

// Opens the sheet over the window of `context`; yields the action, or none when it is
// dismissed.
QFuture<std::optional<CategoryAction>> pickCategoryAction(QWidget *context);

} // namespace korvi::products
