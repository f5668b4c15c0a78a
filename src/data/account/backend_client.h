#pragma once

#include "data/account/backend_config.h"

namespace korvi::data {

// The client of the hosted backend: exists only when the backend is configured. The
// cloud services are built over it.
class BackendClient
{
public:
    explicit BackendClient(BackendConfig config)
        : m_config(std::move(config))
    {
    }

    const BackendConfig &config() const { return m_config; }

private:
    BackendConfig m_config;
};

} // namespace korvi::data
