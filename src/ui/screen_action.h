#pragma once

#include "core/live/when_finished.h"
#include "l10n/user_message.h"
#include "ui/snack_bar.h"

#include <QDebug>
#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <concepts>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace korvi::ui {

// What a screen adds to an action besides its success: the busy flag it shows while the
// action runs, and, for a form that shows its errors beside its fields, where the
// failure's text goes instead of the snack at the bottom of the window.
struct ActionHooks
{
    // Called with true when the action starts and with false when it ends, success or
    // failure, before the success callback or the failure's text.
    std::function<void(bool)> busy = {};
    // Takes the failure's French text; the snack shows it when this is empty.
    std::function<void(const QString &)> failed = {};
    // Turns the failure into its French text, for an area whose failures carry more
    // than an error code (the cloud sign-in's); l10n::userMessage when empty.
    std::function<QString(std::exception_ptr)> describe = {};
};

namespace internal {

inline void reportActionFailure(QWidget *screen, std::exception_ptr error, const ActionHooks &hooks)
{
    const QString text = hooks.describe ? hooks.describe(error) : l10n::userMessage(error);
    // The exception's own message is written for developers: the log keeps it.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        qWarning() << "screen action failed:" << e.what();
    } catch (...) {
        qWarning() << "screen action failed";
    }
    if (hooks.failed)
        hooks.failed(text);
    else if (screen)
        SnackBar::showMessage(screen, text);
}

} // namespace internal

// The one way a screen runs an action (a repository write, a controller call, a
// document): the busy flag goes on, and when the future ends while `screen` lives the
// flag goes off, then `done` gets the result (nothing for a void future) or the failure's
// French text (l10n::userMessage) is shown in a snack at the bottom of the window. An
// action cancelled before it ends only clears the busy flag. A screen destroyed first
// hears nothing. Nothing thrown, by the action or by `done`, escapes to the event loop.
template<class T, class Done>
void runAction(QWidget *screen, const QFuture<T> &action, Done done, ActionHooks hooks = {})
{
    if (hooks.busy)
        hooks.busy(true);
    core::whenFinished(action, screen,
                       [screen, done = std::move(done), hooks = std::move(hooks)](QFuture<T> ended) mutable {
                           std::exception_ptr error;
                           try {
                               ended.waitForFinished();
                           } catch (...) {
                               error = std::current_exception();
                           }
                           if (hooks.busy)
                               hooks.busy(false);
                           if (error) {
                               internal::reportActionFailure(screen, error, hooks);
                               return;
                           }
                           if (ended.isCanceled())
                               return;
                           try {
                               if constexpr (std::is_void_v<T>)
                                   done();
                               else if (ended.resultCount() > 0)
                                   done(ended.result());
                           } catch (...) {
                               internal::reportActionFailure(screen, std::current_exception(), hooks);
                           }
                       });
}

// The same for an action started by `start`, which may throw before it hands back its
// future (a repository missing once the shop closed): that failure is told like a
// failure of the action itself.
template<class Start, class Done>
requires std::invocable<Start &>
void runAction(QWidget *screen, Start start, Done done, ActionHooks hooks = {})
{
    using Future = std::invoke_result_t<Start &>;
    Future action;
    try {
        action = start();
    } catch (...) {
        if (hooks.busy) {
            hooks.busy(true);
            hooks.busy(false);
        }
        internal::reportActionFailure(screen, std::current_exception(), hooks);
        return;
    }
    runAction(screen, action, std::move(done), std::move(hooks));
}

// The same for an action that has nothing to do once it succeeded.
template<class T>
void runAction(QWidget *screen, const QFuture<T> &action, ActionHooks hooks = {})
{
    if constexpr (std::is_void_v<T>)
        runAction(screen, action, [] {}, std::move(hooks));
    else
        runAction(screen, action, [](const T &) {}, std::move(hooks));
}

} // namespace korvi::ui
