#pragma once

#include <QString>
#include <stdexcept>

namespace korvi::data {

// The database was first synchronised as another shop: synchronising it as
// `requestedOwner` would mix two shops' data. Its text is
// "SyncOwnerMismatchException(currentOwner: …, requestedOwner: …)".
class SyncOwnerMismatchException : public std::runtime_error
{
public:
    SyncOwnerMismatchException(QString currentOwner, QString requestedOwner);

    const QString &currentOwner() const { return m_currentOwner; }
    const QString &requestedOwner() const { return m_requestedOwner; }

private:
    QString m_currentOwner;
    QString m_requestedOwner;
};

} // namespace korvi::data
