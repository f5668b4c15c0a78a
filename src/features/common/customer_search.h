#pragma once

#include "data/local/tables/customers_table.h"

#include <QList>
#include <QString>

namespace korvi::common {

// The search of the customer picker: up to `most` of `customers`, in their order,
// whose name in lower case contains the trimmed `typed` text in lower case; none
// until two characters are typed. Accents are not folded: "e" does not find "é".
QList<data::Customer> customersMatching(const QList<data::Customer> &customers, const QString &typed, qsizetype most);

} // namespace korvi::common
