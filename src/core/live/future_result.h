#pragma once

#include <QFuture>
#include <stdexcept>
#include <type_traits>

namespace korvi::core {

// The outcome of a finished future: its result, or the exception it ended with. A
// future that was cancelled without a result (its producer went away) throws a
// std::runtime_error instead of reading a result that is not there.
template<class T>
T resultOf(QFuture<T> future)
{
    future.waitForFinished(); // rethrows the stored exception
    if constexpr (std::is_void_v<T>) {
        if (future.isCanceled())
            throw std::runtime_error("the operation was cancelled");
    } else {
        if (future.resultCount() == 0)
            throw std::runtime_error("the operation ended without a result");
        return future.result();
    }
}

} // namespace korvi::core
