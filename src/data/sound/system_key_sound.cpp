#include "data/sound/system_key_sound.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace korvi::data {

SystemKeySound::SystemKeySound(std::function<void()> playClick)
    : m_playClick(std::move(playClick))
{
}

void SystemKeySound::tap()
{
    if (!m_playClick)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        m_playClick();
        return;
    }
    // Queued on the application object, whatever thread taps: the click plays on the
    // UI thread once the current event (the cart change) has been handled.
    QMetaObject::invokeMethod(app, m_playClick, Qt::QueuedConnection);
}

} // namespace korvi::data
