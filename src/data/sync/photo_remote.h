#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <optional>

namespace korvi::data {

// The backend's storage of product photos.
class PhotoRemote
{
public:
    virtual ~PhotoRemote() = default;

    // Completes when the photo is stored.
    virtual QFuture<void> upload(const QString &shopId, const QString &fileName, const QByteArray &bytes) = 0;
    // The photo's bytes, or none when the storage has no such object.
    virtual QFuture<std::optional<QByteArray>> download(const QString &shopId, const QString &fileName) = 0;
};

} // namespace korvi::data
