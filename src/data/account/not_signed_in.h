#pragma once

#include "data/account/not_signed_in_error.h"

#include <QFuture>
#include <QPromise>

namespace korvi::data {

// A future that has already failed with NotSignedInError.
template<class T>
QFuture<T> notSignedIn()
{
    QPromise<T> promise;
    promise.start();
    promise.setException(std::make_exception_ptr(NotSignedInError()));
    promise.finish();
    return promise.future();
}

// A future that has already finished with nothing.
inline QFuture<void> doneAtOnce()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

} // namespace korvi::data
