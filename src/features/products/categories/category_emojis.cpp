/*
 * Supplies the category editor's fixed emoji list. The UTF-8 literals are converted to QStrings
 * once, and every call returns the same list by reference.
 */
#include "features/products/categories/category_emojis.h"

namespace korvi::products {

const QStringList &categoryEmojiChoices()
{
    static const char *const table[] = {
        "🥤", "☕", "🍺", "🧃", "💧", "🥛", "🍞", "🥐", "🍚", "🍝", "🥚", "🧀", "🥩", "🐟", "🥦",
        "🍎", "🍌", "🧴", "🧼", "🧹", "🧽", "🧺", "🚽", "👕", "👗", "👖", "👟", "🧦", "🧢", "👜",
        "💄", "💍", "⌚", "💎", "🕶\uFE0F", "🍽\uFE0F", "🍔", "🍕", "🍗", "🍲", "🍳", "📦", "🛒", "🎁", "📱",
        "🔋", "💊", "🚬", "🪔", "🔨", "🪛", "🔧", "🔩", "⚙\uFE0F", "🧰", "🪚", "⛏\uFE0F", "🧱", "🪵", "🪜",
        "🪣", "🪠", "🔒", "🔑", "🚪", "🪟", "💡", "🔌", "🧯", "🦺", "🧤", "🎨", "🖌\uFE0F", "📏", "🧲",
    };
    // A function-local static is built on the first call, so the returned reference stays valid
    // for the rest of the program.
    static const QStringList choices = [] {
        QStringList list;
        for (const char *emoji : table)
            list.append(QString::fromUtf8(emoji));
        return list;
    }();
    return choices;
}

} // namespace korvi::products
