#pragma once

#include "data/local/tables/products_table.h"
#include "data/local/tables/stock_movements_table.h"
#include "data/local/tables/users_table.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// What the administrator's stock screen computes, as plain values: its key figures,
// its journal rows and their date and quantity texts.
namespace korvi::stock {

struct StockKeyFigures
{
    // "Valeur totale du stock": the stock at purchase price.
    qint64 stockValue = 0;
    // "Produits sous le seuil": the out-of-stock and low products, and the display
    // names of the three with the lowest stock joined by " · " (empty when none).
    qint64 underThreshold = 0;
    QString lowestNames;
    // "Produits qui dorment": products with stock not sold in the window.
    qint64 sleeping = 0;
};

// The figures over every active product; `soldIds` are the products sold in the last
// 30 days, `costValue` the stock value at purchase price.
StockKeyFigures stockKeyFigures(const QList<data::Product> &active, const QSet<QString> &soldIds, qint64 costValue);

// The date of a journal row in local time: "Auj. 14:30" for `today`, "Hier 09:05" for
// the day before, else "03/03 14:30" (also for a date after today).
QString journalDateText(const QDateTime &when, const QDate &today);

// A signed quantity of the journal: "−" (U+2212) or "+", a space, the size.
QString journalQtyText(qint64 qtyMilli);

// One line of the journal of the administrator's stock screen.
struct DesktopJournalRow
{
    QDateTime when;
    QString productName; // "—" when the product is unknown
    QString emoji;
    QString type; // the stored type: "entry", "sale", "exit", "adjustment", ...
    QString kindLabel;
    QString reasonLabel;
    QString supplier;
    qint64 qtyMilli = 0;
    QString author; // "—" when not an active user
};

// The rows of `movements` in their order, resolved against the products by id
// (deleted ones included), the category icons, the active users and the receipt
// numbers of the sales by sale id.
QList<DesktopJournalRow> desktopJournalRows(const QList<data::StockMovement> &movements,
                                            const QHash<QString, data::Product> &productsById,
                                            const QHash<QString, QString> &categoryIcons,
                                            const QList<data::User> &users,
                                            const QHash<QString, qint64> &receiptNumbers);

} // namespace korvi::stock
