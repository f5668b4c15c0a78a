#pragma once

#include <QString>
#include <exception>
#include <stdexcept>
#include <utility>
#include <variant>

namespace korvi::core {

// The state of a value that arrives asynchronously: still loading, a value, or the
// error that took its place. The error keeps the exception exactly as it was thrown,
// so that a caller can rethrow it and catch it by its own type.
template<class T>
class AsyncValue
{
public:
    AsyncValue() = default; // loading

    static AsyncValue fromValue(T value)
    {
        AsyncValue result;
        result.m_state.template emplace<1>(std::move(value));
        return result;
    }
    static AsyncValue fromError(std::exception_ptr error)
    {
        AsyncValue result;
        result.m_state.template emplace<2>(std::move(error));
        return result;
    }

    bool isLoading() const { return m_state.index() == 0; }
    bool hasValue() const { return m_state.index() == 1; }
    bool hasError() const { return m_state.index() == 2; }

    // The value; rethrows the error in the error state, and throws std::logic_error
    // while loading.
    const T &value() const
    {
        if (hasError())
            std::rethrow_exception(std::get<2>(m_state));
        if (isLoading())
            throw std::logic_error("The value is still loading");
        return std::get<1>(m_state);
    }

    // The error, or a null pointer outside the error state.
    std::exception_ptr error() const { return hasError() ? std::get<2>(m_state) : std::exception_ptr(); }

    // The text of the error (what() of a standard exception), empty outside the error state.
    QString errorMessage() const
    {
        if (!hasError())
            return {};
        try {
            std::rethrow_exception(std::get<2>(m_state));
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
            return QStringLiteral("Unknown error");
        }
    }

private:
    std::variant<std::monostate, T, std::exception_ptr> m_state;
};

} // namespace korvi::core
