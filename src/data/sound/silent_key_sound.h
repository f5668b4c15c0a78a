#pragma once

#include "data/sound/key_sound.h"

namespace korvi::data {

// The key sound when the shop has turned it off.
class SilentKeySound : public KeySound
{
public:
    void tap() override;
};

} // namespace korvi::data
