/*
 * Tests searchByName, which takes a range of items, a function giving each item's name, a query, a
 * function giving extra text and a limit, and returns the matching items. Matching ignores case
 * and the blanks around the query and also looks in the extra text. The items keep their original
 * order.
 */
#include "core/sale/search_by_name.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korvi::core;

namespace {

struct Item {
    QString name;
    QString attributes;
    bool operator==(const Item &) const = default;
};

QList<QString> names(const QList<Item> &items)
{
    QList<QString> result;
    for (const Item &item : items)
        result.append(item.name);
    return result;
}

// The extra text of Huile contains Riz, so a search for riz finds Huile between the two items
// whose names contain it.
QList<QString> search(const char *query, qsizetype limit = 60)
{
    static const QList<Item> items{
        {QString::fromUtf8("Riz blanc"), QString::fromUtf8("Sac 50 kg")},
        {QString::fromUtf8("Huile"), QString::fromUtf8("Bidon 5 L, Riz")},
        {QString::fromUtf8("Crème ÉCLAT"), QString()},
        {QString::fromUtf8("Savon"), QString::fromUtf8("Rouge")},
        {QString::fromUtf8("RIZ rouge"), QString()},
    };
    return names(searchByName(
        items, [](const Item &item) { return item.name; }, QString::fromUtf8(query),
        [](const Item &item) { return item.attributes; }, limit));
}

TEST(SearchByNameTest, MatchesNameThenExtraTextInItemOrder)
{
    struct Case {
        const char *query;
        qsizetype limit;
        QList<QString> expected;
    };
    // A limit of 0 still yields one item because the count is compared only after a match is
    // added. Case is folded but accents are not, so eclat misses, and a blank query matches
    // nothing.
    const Case cases[] = {
        {"riz", 60, {"Riz blanc", "Huile", "RIZ rouge"}},
        {"  RIZ  ", 60, {"Riz blanc", "Huile", "RIZ rouge"}},
        {"riz", 2, {"Riz blanc", "Huile"}},
        {"riz", 1, {"Riz blanc"}},
        {"riz", 0, {"Riz blanc"}}, // the limit is checked after a match
        {"rouge", 60, {"Savon", "RIZ rouge"}},
        {"éclat", 60, {"Crème ÉCLAT"}}, // case folded, accents kept
        {"eclat", 60, {}},
        {"", 60, {}},
        {"   ", 60, {}},
        {"introuvable", 60, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.query << " / " << c.limit);
        QList<QString> expected;
        for (const QString &name : c.expected)
            expected.append(name);
        EXPECT_EQ(search(c.query, c.limit), expected);
    }
}

TEST(SearchByNameTest, WorksOverAnyRange)
{
    const std::vector<QString> words{QStringLiteral("Ananas"), QStringLiteral("Banane")};
    const auto self = [](const QString &word) { return word; };
    const auto none = [](const QString &) { return QString(); };
    // The match is a substring one: ANA is found inside Banane as well as at the start of Ananas,
    // and a std::vector serves as the range.
    EXPECT_EQ(searchByName(words, self, QStringLiteral("ANA"), none, 60), (QList<QString>{"Ananas", "Banane"}));
}

} // namespace
