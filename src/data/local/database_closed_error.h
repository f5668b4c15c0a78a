#pragma once

#include "core/error/coded_error.h"

namespace korvi::data {

// Every statement sent to a database after its close() fails with this state error.
class DatabaseClosedError : public core::StateError
{
public:
    DatabaseClosedError()
        : core::StateError(core::ErrorCode::databaseClosed,
                           "The database is closed: a closed database cannot be reopened")
    {
    }
};

} // namespace korvi::data
