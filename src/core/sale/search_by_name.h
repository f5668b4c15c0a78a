#pragma once

#include <QList>
#include <QString>

#include <iterator>
#include <ranges>

namespace korvi::core {

// The items whose name, or failing that whose extra text (for a product, the
// text of its attribute values), contains the query, in item order. The query
// is trimmed; both sides are lower-cased with the full Unicode mapping and
// accents are kept. An empty query gives nothing. The walk stops once `limit`
// items are found, checked after each match, so a limit below 1 still gives
// the first match.
template <std::ranges::input_range Items, typename NameOf, typename ExtraTextOf>
QList<std::ranges::range_value_t<Items>> searchByName(const Items &items, NameOf nameOf, const QString &query,
                                                      ExtraTextOf extraTextOf, qsizetype limit)
{
    QList<std::ranges::range_value_t<Items>> found;
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return found;
    for (const auto &item : items) {
        if (QString(nameOf(item)).toLower().contains(needle) || QString(extraTextOf(item)).toLower().contains(needle)) {
            found.append(item);
            if (found.size() >= limit)
                break;
        }
    }
    return found;
}

} // namespace korvi::core
