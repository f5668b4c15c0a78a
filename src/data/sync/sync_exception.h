#pragma once

#include <QStringList>
#include <stdexcept>

namespace korvi::data {

// The failure of one shop's synchronisation after every table was tried: the failure
// texts in table order ("pull products: ...", "push sales: ..."). Its text is
// "SyncException(" + the texts joined by " | " + ")".
class SyncException : public std::runtime_error
{
public:
    explicit SyncException(QStringList errors);

    const QStringList &errors() const { return m_errors; }

private:
    QStringList m_errors;
};

} // namespace korvi::data
