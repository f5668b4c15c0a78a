#pragma once

#include <optional>
#include <stdexcept>
#include <utility>

namespace korvi::data {

// One column value of a companion: either absent (the column is not touched) or
// present with a value, which may be empty (SQL NULL).
template<typename T>
class Value
{
public:
    // Absent.
    Value() = default;
    // Present with a value.
    Value(T value)
        : m_present(true)
        , m_value(std::move(value))
    {
    }
    // Present, empty when `value` is empty.
    Value(std::optional<T> value)
        : m_present(true)
        , m_value(std::move(value))
    {
    }
    // Present and empty.
    Value(std::nullopt_t)
        : m_present(true)
    {
    }

    static Value absent() { return {}; }

    bool isPresent() const { return m_present; }
    bool isAbsent() const { return !m_present; }
    // Present and empty.
    bool isNull() const { return m_present && !m_value; }

    // The present value (possibly empty); a state error when the value is absent.
    const std::optional<T> &value() const
    {
        if (!m_present)
            throw std::logic_error("Value::value() called on an absent value");
        return m_value;
    }

private:
    bool m_present = false;
    std::optional<T> m_value;
};

} // namespace korvi::data
