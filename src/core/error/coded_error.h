#pragma once

#include "core/error/error_code.h"

#include <QString>
#include <stdexcept>
#include <string>

namespace korvi::core {

// What every refusal carries beside its message: a stable code that screens turn into
// French (l10n::userMessage) without reading the message. Catch it by reference beside
// the standard type of the exception.
class CodedError
{
public:
    virtual ~CodedError() = default;
    ErrorCode code() const { return m_code; }

protected:
    explicit CodedError(ErrorCode code)
        : m_code(code)
    {
    }
    CodedError(const CodedError &) = default;
    CodedError &operator=(const CodedError &) = default;

private:
    ErrorCode m_code;
};

// A refusal of the standard type `Base` with a code: callers that catch the standard
// type keep working, screens read the code.
template<class Base>
class CodedFailure : public Base, public CodedError
{
public:
    CodedFailure(ErrorCode code, const std::string &message)
        : Base(message)
        , CodedError(code)
    {
    }
    CodedFailure(ErrorCode code, const QString &message)
        : CodedFailure(code, message.toStdString())
    {
    }
    CodedFailure(ErrorCode code, const char *message)
        : CodedFailure(code, std::string(message))
    {
    }
};

// An operation refused in the present state (a session already open, a sale already
// cancelled).
using StateError = CodedFailure<std::logic_error>;
// Something named by the caller that does not exist (a product id).
using NotFoundError = CodedFailure<std::runtime_error>;

} // namespace korvi::core
