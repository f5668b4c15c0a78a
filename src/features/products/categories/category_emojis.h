#pragma once

#include <QStringList>

namespace korvi::products {

// The emojis the category editor offers, in the order of its grid (75). Those drawn
// as text by default carry the emoji presentation selector U+FE0F, as stored.
const QStringList &categoryEmojiChoices();

} // namespace korvi::products
