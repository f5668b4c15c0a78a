/*
 * A key sound whose tap does nothing, so callers can tap without checks.
 */
#include "data/sound/silent_key_sound.h"

namespace korvi::data {

void SilentKeySound::tap()
{
}

} // namespace korvi::data
