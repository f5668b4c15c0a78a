#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace korvi::data {

class SqlConnection;

// A product's stock as a counter shared by the tills of a shop (see
// backend/06_stock_counter.sql): the backend holds the opening stock plus every stock
// movement it has received, each once; a till holds the backend's figure plus its own
// movements that the backend's figure does not hold yet. A till's own figure is never
// sent as the stock of a product the backend knows, so that two tills selling the same
// product offline both count.
class StockCounter
{
public:
    struct Movement
    {
        QString id;
        QString productId;
        qint64 deltaMilli = 0;
    };

    // The local movements of these products that wait to be sent, deleted or not.
    static QList<Movement> pendingMovements(SqlConnection &connection, const QStringList &productIds);

    // The stock a till holds for a product whose backend row says `remoteMilli` under the
    // change number `remoteChange`: plus its waiting movements of the product that the row
    // does not hold, that is every one of them except those the backend counted (`counted`,
    // movement id to counted number) under a number below the row's. Without `counted` or
    // `remoteChange`, every waiting movement is added.
    static qint64 localStock(SqlConnection &connection, const QString &productId, qint64 remoteMilli,
                             std::optional<qint64> remoteChange, const QHash<QString, qint64> *counted);

    // The stock sent with a product: its stock before every local movement of it. The
    // backend takes it only for a product it does not know yet, and then adds the
    // movements it has of it, so a new product's first stock arrives whatever the order
    // in which the product and its movements reach it.
    static qint64 openingStock(SqlConnection &connection, const QString &productId, qint64 localMilli);
};

} // namespace korvi::data
