#pragma once

#include "data/sync/photo_remote.h"

namespace korvi::data {

// The photo storage of a program with no backend: every call fails at once with
// NotSignedInError.
class NotConfiguredPhotoRemote final : public PhotoRemote
{
public:
    QFuture<void> upload(const QString &shopId, const QString &fileName, const QByteArray &bytes) override;
    QFuture<std::optional<QByteArray>> download(const QString &shopId, const QString &fileName) override;
};

} // namespace korvi::data
