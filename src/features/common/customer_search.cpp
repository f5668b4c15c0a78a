/*
 * Scans the customers once, in their given order, and stops as soon as the cap is reached, so a
 * later match never displaces an earlier one.
 */
#include "features/common/customer_search.h"

namespace korvi::common {

QList<data::Customer> customersMatching(const QList<data::Customer> &customers, const QString &typed, qsizetype most)
{
    constexpr qsizetype kShortestQuery = 2;
    QList<data::Customer> found;
    const QString query = typed.trimmed().toLower();
    if (query.size() < kShortestQuery)
        return found;
    for (const data::Customer &customer : customers) {
        // With `most` at 0 or below, the loop breaks on its first pass and nothing is returned.
        if (found.size() >= most)
            break;
        if (customer.name.toLower().contains(query))
            found.append(customer);
    }
    return found;
}

} // namespace korvi::common
