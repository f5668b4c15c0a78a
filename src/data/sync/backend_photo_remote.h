#pragma once

#include "data/sync/photo_remote.h"

namespace korvi::data {

class BackendClient;

// The product photos in the hosted backend's storage: bucket "product-photos", object
// "<shop id>/<file name>", written as "image/jpeg" with a cache time of 3600 seconds,
// replacing an existing object.
class BackendPhotoRemote final : public PhotoRemote
{
public:
    explicit BackendPhotoRemote(BackendClient &client);

    // std::invalid_argument for a shop id that is not a UUID or a name that is not a bare
    // file name; BackendRequestError for a refusal.
    QFuture<void> upload(const QString &shopId, const QString &fileName, const QByteArray &bytes) override;
    // None when the storage answers with an error for the object (a missing one).
    QFuture<std::optional<QByteArray>> download(const QString &shopId, const QString &fileName) override;

    static QString objectPath(const QString &shopId, const QString &fileName);

private:
    BackendClient &m_client;
};

} // namespace korvi::data
