/*
 * Plays the wrapped click only while the preference function says yes, asking it at each tap. A
 * missing click or function stays silent.
 */
#include "data/sound/preferred_key_sound.h"

namespace korvi::data {

PreferredKeySound::PreferredKeySound(std::function<bool()> enabled, std::unique_ptr<KeySound> click)
    : m_enabled(std::move(enabled))
    , m_click(std::move(click))
{
}

void PreferredKeySound::tap()
{
    if (m_click && m_enabled && m_enabled())
        m_click->tap();
}

} // namespace korvi::data
