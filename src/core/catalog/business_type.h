#pragma once

#include <QList>
#include <QString>

namespace korvi::core {

// A category that a new shop of a given type starts with.
struct StarterCategory
{
    QString name;
    QString icon;

    friend bool operator==(const StarterCategory &, const StarterCategory &) = default;
};

// A product that a new shop of a given type starts with; `categoryName` is the
// name of one of the type's own starter categories.
struct StarterProduct
{
    QString name;
    QString categoryName;

    friend bool operator==(const StarterProduct &, const StarterProduct &) = default;
};

// A kind of shop offered when a catalogue is set up, with the starter
// catalogue that the seeding creates for it. The emoji only illustrates the
// choice; it is not stored with the shop.
struct BusinessType
{
    QString code;
    QString emoji;
    QList<StarterCategory> categories;
    QList<StarterProduct> products;

    friend bool operator==(const BusinessType &, const BusinessType &) = default;
};

// The five shop types in the order the chooser offers them: "epicerie",
// "restaurant", "mode", "epicerie_fine", "autre". Seeding inserts the
// categories, then the products, each in list order.
const QList<BusinessType> &businessTypes();

} // namespace korvi::core
