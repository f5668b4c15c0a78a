#pragma once

#include "data/account/not_signed_in_error.h"

#include <exception>
#include <stdexcept>

namespace korvi::data {

// Why the column mapping gave no mapping. The import tells the user each in French;
// the texts here are for the log.

// No cloud session on this device, or the backend refused the caller (401, 403). A
// NotSignedInError, like every cloud operation without a session.
class AiNotSignedInException : public NotSignedInError
{
};

// No backend is configured on this computer: there is no cloud to sign in to. Still
// an AiNotSignedInException for callers that only ask whether there is a session.
class AiNotConfiguredException : public AiNotSignedInException
{
};

// The backend refused because of the caller's recent use (429).
class AiQuotaExceededException : public std::runtime_error
{
public:
    AiQuotaExceededException()
        : std::runtime_error("column mapping quota exceeded")
    {
    }
};

// The function was out of reach or failed in any other way.
class AiUnavailableException : public std::runtime_error
{
public:
    AiUnavailableException()
        : std::runtime_error("column mapping unavailable")
    {
    }
};

// The answer does not read as a mapping; `cause()` is the format error met, if any.
class AiBadResponseException : public std::runtime_error
{
public:
    explicit AiBadResponseException(std::exception_ptr cause = nullptr)
        : std::runtime_error("column mapping answer unreadable")
        , m_cause(std::move(cause))
    {
    }
    const std::exception_ptr &cause() const { return m_cause; }

private:
    std::exception_ptr m_cause;
};

} // namespace korvi::data
