#pragma once

#include <QFuture>
#include <QPromise>
#include <memory>

namespace korvi::settings {

// The end of a settings flow that goes through several dialogs and jobs: every step
// keeps a copy, and the flow's future finishes when the last copy goes, whichever step
// ended it (a cancelled dialog, a message, a screen closed meanwhile).
using FlowEnd = std::shared_ptr<QPromise<void>>;

inline FlowEnd startFlow()
{
    auto *promise = new QPromise<void>;
    promise->start();
    return FlowEnd(promise, [](QPromise<void> *ending) {
        ending->finish();
        delete ending;
    });
}

} // namespace korvi::settings
