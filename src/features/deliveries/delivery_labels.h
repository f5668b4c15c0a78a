#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The words and dates of the deliveries screen.
namespace korvi::deliveries {

// The four states a delivery can be given, in the order the editor offers them.
QList<QString> deliveryStatuses();
// "Prévue", "En cours", "Livrée" or "Annulée"; any other stored value reads "Prévue".
QString deliveryStatusLabel(const QString &status);
// The local calendar day of `moment` as DD/MM/YYYY.
QString deliveryDay(const QDateTime &moment);

} // namespace korvi::deliveries
