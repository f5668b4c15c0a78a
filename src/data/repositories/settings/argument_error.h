#pragma once

#include <QString>
#include <stdexcept>

namespace korvi::data {

// An invalid argument of a repository call, naming the argument at fault ("pin",
// "method"). The message never repeats the value: it may be a PIN.
class ArgumentError : public std::invalid_argument
{
public:
    ArgumentError(const QString &name, const QString &message)
        : std::invalid_argument(message.toStdString())
        , m_name(name)
    {
    }

    const QString &name() const { return m_name; }

private:
    QString m_name;
};

} // namespace korvi::data
