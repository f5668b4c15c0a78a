#pragma once

#include <QFuture>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <type_traits>
#include <utility>

namespace korvi::ui {

// Runs `work` (work longer than a frame: reading a spreadsheet, laying out a PDF,
// decoding photos) on a thread of the global pool, so that the window keeps painting
// its busy state. The future ends with the work's result or with the very exception it
// threw: QtConcurrent alone would wrap any exception that is not a QException, and the
// screen's French message would lose the error's code. Pass it to ui::runAction.
template<class Work>
auto onWorker(Work work) -> QFuture<std::invoke_result_t<Work &>>
{
    using T = std::invoke_result_t<Work &>;
    return QtConcurrent::run([work = std::move(work)](QPromise<T> &promise) mutable {
        try {
            if constexpr (std::is_void_v<T>)
                work();
            else
                promise.addResult(work());
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
}

} // namespace korvi::ui
