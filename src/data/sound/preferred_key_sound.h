#pragma once

#include "data/sound/key_sound.h"

#include <functional>
#include <memory>

namespace korvi::data {

// The click as the shop's preference wants it: `enabled` is asked at each tap, so that
// a sound turned off is silent from the next key on, and one stored off stays silent
// from the first key after a start, whenever the preference was read.
class PreferredKeySound : public KeySound
{
public:
    // `enabled` is called on the thread that taps.
    PreferredKeySound(std::function<bool()> enabled, std::unique_ptr<KeySound> click);

    // Taps `click` when `enabled` says so; nothing otherwise.
    void tap() override;

private:
    std::function<bool()> m_enabled;
    std::unique_ptr<KeySound> m_click;
};

} // namespace korvi::data
