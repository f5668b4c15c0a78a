#pragma once

#include <stdexcept>

namespace korvi::data {

// Every statement sent to a database after its close() fails with this state error.
class DatabaseClosedError : public std::logic_error
{
public:
    DatabaseClosedError()
        : std::logic_error("The database is closed: a closed database cannot be reopened")
    {
    }
};

} // namespace korvi::data
