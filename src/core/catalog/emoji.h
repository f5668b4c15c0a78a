#pragma once

#include <QString>
#include <optional>

namespace korvi::core {

// Guesses the emoji of a product from its name (French, Malagasy or English
// shelf words), falling back on emojiForName of the same name. Never fails;
// none when nothing matches.
std::optional<QString> emojiForProduct(const QString &name);

// Guesses the icon of a category from its name: a standard category name
// first (case ignored, blanks around ignored), then a keyword found anywhere
// in the name. Never fails; none when nothing matches.
std::optional<QString> emojiForName(const QString &name);

} // namespace korvi::core
