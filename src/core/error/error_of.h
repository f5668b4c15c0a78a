#pragma once

#include <QDebug>
#include <exception>
#include <string>

namespace korvi::core {

// The failure held by `error` seen as an `E`, or null when it is of another type or
// there is none; the pointer lives as long as `error`. For the places that decide by a
// failure's type (a refusal told in its own words, a failure turned into an answer):
// they ask here instead of rethrowing it themselves.
template<class E>
const E *errorAs(const std::exception_ptr &error)
{
    if (!error)
        return nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const E &e) {
        return &e;
    } catch (...) {
        return nullptr;
    }
}

// The developer's text of a failure (what() of a standard exception), for the log
// only: screens show l10n::userMessage.
inline std::string errorText(const std::exception_ptr &error)
{
    const auto *standard = errorAs<std::exception>(error);
    return standard ? std::string(standard->what()) : std::string("unknown error");
}

// Writes `what` followed by the failure's text to the log.
inline void logError(const char *what, const std::exception_ptr &error)
{
    qWarning("%s %s", what, errorText(error).c_str());
}

} // namespace korvi::core
