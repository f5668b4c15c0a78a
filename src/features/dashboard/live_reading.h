#pragma once

#include "core/live/live_source.h"
#include <QString>
#include <exception>
#include <memory>
#include <optional>

// Reading the live values of the two screens: a value still loading or failed counts
// as absent, and a failure is shown by its French reason where the value belongs.
namespace korvi::dashboard {

template<class T>
T valueOr(const std::shared_ptr<core::LiveSource<T>> &source, T fallback = T())
{
    return source && source->value().hasValue() ? source->value().value() : fallback;
}

template<class T>
std::optional<T> known(const std::shared_ptr<core::LiveSource<T>> &source)
{
    if (source && source->value().hasValue())
        return source->value().value();
    return std::nullopt;
}

// The French reason why a value could not be read: the refusal's own text when it has
// one, and for a failing query a sentence about reading, not about saving.
QString readFailureText(std::exception_ptr error);

// The French reason of the first of the values that failed; none when none did.
template<class... Sources>
std::optional<QString> failureOf(const Sources &...sources)
{
    std::optional<QString> reason;
    const auto check = [&reason](const auto &source) {
        if (!reason && source && source->value().hasError())
            reason = readFailureText(source->value().error());
    };
    (check(sources), ...);
    return reason;
}

} // namespace korvi::dashboard
