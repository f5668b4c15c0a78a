/*
 * Keeps the key-click switch in a text file, leaning toward on: only a trimmed "0" turns it off.
 */
#include "data/local/prefs/key_sound_store.h"

#include "data/local/prefs/local_text_file.h"

#include <exception>

namespace korvi::data {

namespace {
const QString kKeySoundFile = QStringLiteral("key_sound.txt");
} // namespace

bool KeySoundStore::read() const
{
    try {
        const std::optional<QString> text = readTextFile(localTextFile(kKeySoundFile));
        // " 0\n" reads as off after trimming; "false", "00" or an empty file read as on.
        return !text || text->trimmed() != u"0";
    } catch (const std::exception &) {
        return true;
    }
}

void KeySoundStore::write(bool enabled) const
{
    try {
        writeTextFile(localTextFile(kKeySoundFile), enabled ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const std::exception &) {
        // A lost click preference is not worth interrupting the settings screen.
    }
}

} // namespace korvi::data
