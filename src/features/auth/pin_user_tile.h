#pragma once

#include "data/local/tables/users_table.h"

#include <QString>

namespace korvi::auth {

// What the PIN sign-in shows of one user.
struct PinUserTile
{
    QString id;
    QString initials;
    QString name;      // the first word of the user's name
    QString roleLabel; // "Admin" or "Caissier"

    friend bool operator==(const PinUserTile &, const PinUserTile &) = default;
};

// The initials of a name: "?" when blank, the first letter of its one word, or the
// first letters of its first two words, in capitals.
QString initialsOf(const QString &name);

PinUserTile pinUserTileOf(const data::User &user);

} // namespace korvi::auth
