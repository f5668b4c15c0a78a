#pragma once

#include <QString>

namespace korvi::data {

// A shop as the backend's registry of the cloud account knows it.
struct RemoteShop
{
    QString id;
    QString name;
    bool sleeping = false;

    friend bool operator==(const RemoteShop &, const RemoteShop &) = default;
};

} // namespace korvi::data
