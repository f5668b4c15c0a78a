#pragma once

#include <QString>
#include <optional>

namespace korvi::data {

// The shop id a database was first synchronised as: it keeps a database from being
// synchronised into another cloud shop.
class DataOwnerStore
{
public:
    virtual ~DataOwnerStore() = default;

    // None when nothing is recorded. Throws std::runtime_error when it cannot be read.
    virtual std::optional<QString> getOwner() = 0;
    // Records `owner`. Throws std::runtime_error when it cannot be written.
    virtual void setOwner(const QString &owner) = 0;
};

} // namespace korvi::data
