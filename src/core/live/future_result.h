#pragma once

#include <QFuture>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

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

// The exception a finished future holds, or null: one cancelled without an exception
// (its producer went away) holds none.
template<class T>
std::exception_ptr exceptionOf(QFuture<T> future)
{
    try {
        future.waitForFinished(); // rethrows the stored exception
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The failure a finished future ended with, or null when it has its result (or, for
// a void future, simply ended): what resultOf() would throw, for the callers that turn
// a failure into a value rather than tell it. A future cancelled without a result
// (its producer went away) ends with `whenCancelled`.
template<class T, class E>
std::exception_ptr errorOf(QFuture<T> future, E whenCancelled)
{
    if (std::exception_ptr thrown = exceptionOf(future))
        return thrown;
    if constexpr (std::is_void_v<T>) {
        if (future.isCanceled())
            return std::make_exception_ptr(std::move(whenCancelled));
    } else {
        if (future.resultCount() == 0)
            return std::make_exception_ptr(std::move(whenCancelled));
    }
    return nullptr;
}

template<class T>
std::exception_ptr errorOf(QFuture<T> future)
{
    return errorOf(std::move(future), std::runtime_error(std::is_void_v<T> ? "the operation was cancelled"
                                                                          : "the operation ended without a result"));
}

} // namespace korvi::core
