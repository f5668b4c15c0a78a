/*
 * Turns the daily-tips switch on only for a "1" in the local text file, and treats a read
 * exception as off.
 */
#include "data/local/prefs/tips_pref_store.h"

#include "data/local/prefs/local_text_file.h"

#include <exception>

namespace korvi::data {

bool TipsPrefStore::read() const
{
    try {
        const std::optional<QString> text = readTextFile(localTextFile(QStringLiteral("daily_tips.txt")));
        return text && text->trimmed() == u"1";
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace korvi::data
