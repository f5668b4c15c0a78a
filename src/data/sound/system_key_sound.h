#pragma once

#include "data/sound/key_sound.h"

#include <functional>

namespace korvi::data {

// The platform's click. The data layer cannot reach the Widgets beep itself, so the
// application hands in the function that plays it (QApplication::beep on the desktop).
// The desktop has no haptic feedback: the click is all there is.
class SystemKeySound : public KeySound
{
public:
    explicit SystemKeySound(std::function<void()> playClick);

    // Queues the click on the application's event loop and returns at once: the cart
    // change that triggered it is never held up by the sound. Without an application
    // object the click plays at once. An empty click function plays nothing.
    void tap() override;

private:
    std::function<void()> m_playClick;
};

} // namespace korvi::data
