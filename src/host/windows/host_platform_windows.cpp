/*
 * Windows side of the host's process setup: console redirection and COM initialisation before Qt
 * starts, their undoing afterwards, and a title bar that follows the user's light or dark app
 * theme. followSystemTheme sets the theme once and installs a native event filter that sets it
 * again whenever the system reports a colourisation change for the window. g_comInitialised
 * records whether CoInitializeEx succeeded, so that releaseProcess pairs CoUninitialize only with
 * a successful call.
 */
#include "host/host_platform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <windows.h>
#include <dwmapi.h>
#include <objbase.h>

#include <cstdio>

namespace korvi::host {

namespace {

constexpr DWORD kImmersiveDarkMode = 20;
bool g_comInitialised = false;

// A new console for the process, with standard output and error pointed at it.
void attachDebugConsole()
{
    if (!AllocConsole())
        return;
    FILE *unused = nullptr;
    // Reopening stdout and stderr on CONOUT$ sends C stdio output to the console just allocated.
    freopen_s(&unused, "CONOUT$", "w", stdout);
    freopen_s(&unused, "CONOUT$", "w", stderr);
}

// The user's choice of app theme: none when the value is missing or not a number.
bool readAppsUseLightTheme(DWORD &value)
{
    DWORD size = sizeof(value);
    return RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size)
           == ERROR_SUCCESS;
}

void applySystemTheme(HWND window)
{
    DWORD light = 1;
    // When the value cannot be read, the title bar is left as it is.
    if (!readAppsUseLightTheme(light))
        return;
    const BOOL dark = light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kImmersiveDarkMode, &dark, sizeof(dark));
}

// Sets the title bar again when the system reports a change of its colours.
class ThemeFollower : public QAbstractNativeEventFilter
{
public:
    explicit ThemeFollower(QWidget *window)
        : m_window(window)
    {
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG" || !m_window)
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        // Only messages for the followed window's own handle count, and returning false lets Qt
        // process every message as usual.
        if (msg->message == WM_DWMCOLORIZATIONCOLORCHANGED && msg->hwnd == reinterpret_cast<HWND>(m_window->winId()))
            applySystemTheme(msg->hwnd);
        return false;
    }

private:
    // QPointer turns null once the window is destroyed, so a late message is ignored.
    QPointer<QWidget> m_window;
};

} // namespace

void prepareProcess()
{
    // AttachConsole fails when the parent has no console; only then, and only under a debugger, is
    // a new console made. In every other case the streams are pointed at whatever console is now
    // attached.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        attachDebugConsole();
    else if (GetConsoleWindow()) {
        FILE *unused = nullptr;
        freopen_s(&unused, "CONOUT$", "w", stdout);
        freopen_s(&unused, "CONOUT$", "w", stderr);
    }
    // S_FALSE, meaning COM was already initialised on this thread, also counts as success and is
    // balanced by CoUninitialize.
    g_comInitialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void releaseProcess()
{
    if (g_comInitialised)
        CoUninitialize();
    g_comInitialised = false;
}

void followSystemTheme(QWidget &window)
{
    applySystemTheme(reinterpret_cast<HWND>(window.winId()));
    // The static pointer installs the filter once per process; later calls only set the theme,
    // while the filter keeps following the first window.
    static ThemeFollower *follower = nullptr;
    if (!follower) {
        follower = new ThemeFollower(&window);
        QCoreApplication::instance()->installNativeEventFilter(follower);
    }
}

} // namespace korvi::host
