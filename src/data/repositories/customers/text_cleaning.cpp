/*
 * Normalises an optional form text: none or whitespace-only becomes no value, anything else is
 * trimmed.
 */
#include "data/repositories/customers/text_cleaning.h"

namespace korvi::data {

std::optional<QString> cleanText(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace korvi::data
