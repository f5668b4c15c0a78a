#pragma once

#include <QFuture>
#include <QString>
#include <QWidget>
#include <optional>

namespace korvi::customers {

// The actions of a customer of the list: "Modifier" (pencil) and "Supprimer" (red bin);
// each emits chosen() with "edit" or "delete".
class CustomerActionsSheet : public QWidget
{
    Q_OBJECT

public:
    explicit CustomerActionsSheet(QWidget *parent = nullptr);

signals:
    void chosen(const QString &action);
};

// Opens the actions as a bottom sheet over the window of `context`; yields "edit" or
// "delete", or none when the sheet is dismissed.
QFuture<std::optional<QString>> chooseCustomerAction(QWidget *context);

} // namespace korvi::customers
