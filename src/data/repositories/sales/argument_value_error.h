#pragma once

#include <QString>
#include <stdexcept>

namespace korvi::data {

// An argument refused by a repository: which argument, the value it had and why.
// what() reads "Invalid argument (quantityMilli): must be positive: 0".
class ArgumentValueError : public std::invalid_argument
{
public:
    ArgumentValueError(QString name, QString invalidValue, QString message);

    const QString &name() const { return m_name; }
    const QString &invalidValue() const { return m_invalidValue; }
    const QString &message() const { return m_message; }

private:
    QString m_name;
    QString m_invalidValue;
    QString m_message;
};

} // namespace korvi::data
