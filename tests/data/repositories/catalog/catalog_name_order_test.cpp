/*
 * Runs the same name-ordering checks over three catalogue lists: products, categories and
 * services. Each entry of kLists pairs a way to add a named item through its repository with a way
 * to read that list back. The parametrized tests push both sets of names through every entry. They
 * expect French collation, and capitals before lower case among names that differ only in case.
 */
#include "support/repository_fixture.h"

#include "data/repositories/catalog/categories_repository.h"
#include "data/repositories/catalog/products_repository.h"
#include "data/repositories/catalog/services_repository.h"
#include "support/french_names.h"

#include <functional>

using namespace korvi::data;
using korvi::test::await;
using korvi::test::awaitValue;

namespace {

// The catalogue's live lists of names, each filled with the same names in no order.
struct CatalogList
{
    // Suite label and gtest case name.
    const char *label;
    std::function<void(AppDatabase &, const QString &)> add;
    std::function<QStringList(AppDatabase &)> names;
};

template<class Row>
QStringList namesOf(const QList<Row> &rows)
{
    QStringList names;
    for (const Row &row : rows)
        names.append(row.name);
    return names;
}

// A fixed clock stamps every row with the same time, so only the names can decide the lists'
// order.
const korvi::core::Clock kClock = [] { return QDateTime(QDate(2024, 6, 1), QTime(9, 0)); };

const CatalogList kLists[] = {
    {"products",
     [](AppDatabase &db, const QString &name) {
         // Each call builds a fresh repository on the shared database, and products start with
         // stock 0.
         await(ProductsRepository(db, kClock).createProduct({.name = name}, 0));
     },
     [](AppDatabase &db) { return namesOf(awaitValue(*ProductsRepository(db, kClock).watchProducts())); }},
    {"categories",
     [](AppDatabase &db, const QString &name) { await(CategoriesRepository(db, kClock).create(name, std::nullopt)); },
     [](AppDatabase &db) { return namesOf(await(CategoriesRepository(db, kClock).getAll())); }},
    {"services",
     [](AppDatabase &db, const QString &name) { await(ServicesRepository(db, kClock).createService(name, 1000)); },
     [](AppDatabase &db) { return namesOf(awaitValue(*ServicesRepository(db, kClock).watchActive())); }},
};

class CatalogNameOrderTest
    : public korvi::test::RepositoryFixture
    , public ::testing::WithParamInterface<CatalogList>
{
};

TEST_P(CatalogNameOrderTest, ListsNamesInFrenchOrder)
{
    for (const QString &name : korvi::test::kUnsortedNames)
        GetParam().add(db(), name);
    EXPECT_EQ(GetParam().names(db()), korvi::test::kNamesInFrenchOrder);
}

// Names equal but for case: the capitals first, whatever the rows' random ids, so that a
// screen showing one spelling for both always shows the same one.
TEST_P(CatalogNameOrderTest, NamesEqualButForCaseComeCapitalsFirst)
{
    // Lower-case spellings are added first, so insertion order alone would not put capitals first.
    for (const QString &name : {QStringLiteral("soa"), QStringLiteral("t-shirt"), QStringLiteral("Soa"),
                                QStringLiteral("T-shirt"), QStringLiteral("SOA")})
        GetParam().add(db(), name);
    EXPECT_EQ(GetParam().names(db()),
              (QStringList{QStringLiteral("SOA"), QStringLiteral("Soa"), QStringLiteral("soa"),
                           QStringLiteral("T-shirt"), QStringLiteral("t-shirt")}));
}

INSTANTIATE_TEST_SUITE_P(Lists, CatalogNameOrderTest, ::testing::ValuesIn(kLists),
                         [](const auto &list) { return std::string(list.param.label); });

} // namespace
