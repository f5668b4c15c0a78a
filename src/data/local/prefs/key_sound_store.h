#pragma once

namespace korvi::data {

// Whether the till clicks on each key press, kept in "key_sound.txt" ("1" or "0").
// Holds no state: every call opens the file anew.
class KeySoundStore
{
public:
    // Off only when the trimmed content is exactly "0"; on otherwise, and on any
    // failure or when the file is missing.
    bool read() const;
    // Stores "1" or "0"; a failure is dropped.
    void write(bool enabled) const;
};

} // namespace korvi::data
