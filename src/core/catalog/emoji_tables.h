#pragma once

#include <span>

namespace korvi::core::internal {

// One row of a keyword table: a keyword and the emoji it stands for, both
// UTF-8. The order of the rows decides which emoji wins.
struct KeywordEmoji
{
    const char *keyword;
    const char *emoji;
};

// Product keywords: lower case, without accents, letters a to z and spaces.
std::span<const KeywordEmoji> productKeywordTable();

// The standard category names, as the category editor suggests them.
std::span<const KeywordEmoji> categoryNameTable();

// Category keywords, looked for anywhere in a lower-cased category name.
std::span<const KeywordEmoji> categoryKeywordTable();

} // namespace korvi::core::internal
