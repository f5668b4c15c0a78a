#pragma once

#include "core/live/live_source.h"

#include <memory>

namespace korvi::history::internal {

// The source's value, or `absent` while it loads, after it failed, or without a
// source: the history's figures count what they cannot read as nothing.
template<class T>
T valueOr(const std::shared_ptr<core::LiveSource<T>> &source, T absent = T())
{
    if (source && source->value().hasValue())
        return source->value().value();
    return absent;
}

} // namespace korvi::history::internal
