/*
 * Photo storage for a program without a backend: upload and download ignore their arguments and
 * return the future made by notSignedIn.
 */
#include "data/sync/not_configured_photo_remote.h"

#include "data/account/not_signed_in.h"

namespace korvi::data {

QFuture<void> NotConfiguredPhotoRemote::upload(const QString &, const QString &, const QByteArray &)
{
    return notSignedIn<void>();
}

QFuture<std::optional<QByteArray>> NotConfiguredPhotoRemote::download(const QString &, const QString &)
{
    return notSignedIn<std::optional<QByteArray>>();
}

} // namespace korvi::data
