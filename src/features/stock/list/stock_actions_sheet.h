#pragma once

#include <QFuture>
#include <QString>
#include <QWidget>
#include <optional>

class QPushButton;

namespace korvi::stock {

// The content of the product actions sheet: "Entrée de stock", "Sortie de stock"
// and "Mouvements de ce produit", each telling its action ("entry", "exit",
// "movements") by picked().
class StockActionsSheet : public QWidget
{
    Q_OBJECT

public:
    explicit StockActionsSheet(QWidget *parent = nullptr);

signals:
    void picked(const QString &action);
};

// Opens the sheet over `screen`'s window; gives the chosen action, or none when the
// sheet is dismissed.
QFuture<std::optional<QString>> chooseStockAction(QWidget *screen);

} // namespace korvi::stock
