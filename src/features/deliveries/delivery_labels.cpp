#include "features/deliveries/delivery_labels.h"

#include "data/repositories/customers/deliveries_repository.h"

namespace korvi::deliveries {

using namespace Qt::StringLiterals;

QList<QString> deliveryStatuses()
{
    namespace s = data::delivery_status;
    return {QString(s::planned), QString(s::inProgress), QString(s::delivered), QString(s::cancelled)};
}

QString deliveryStatusLabel(const QString &status)
{
    namespace s = data::delivery_status;
    if (status == s::inProgress)
        return u"En cours"_s;
    if (status == s::delivered)
        return u"Livrée"_s;
    if (status == s::cancelled)
        return u"Annulée"_s;
    return u"Prévue"_s;
}

QString deliveryDay(const QDateTime &moment)
{
    // The day the shop sees on its own calendar, whatever the clock changes between.
    return moment.toLocalTime().date().toString(u"dd/MM/yyyy"_s);
}

} // namespace korvi::deliveries
