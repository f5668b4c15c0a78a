/*
 * Stores and fetches product photos through the backend client's storage endpoint. Both calls
 * first build the object path, which checks the shop id and the file name, and they return an
 * already failed future when either is rejected. Each then sends one request and settles a shared
 * promise from a callback run with the client as context. Upload sends a hand-built multipart
 * body. Download turns any answer outside 200 to 299 into an empty result rather than an error.
 */
#include "data/sync/backend_photo_remote.h"

#include "core/live/failed_future.h"
#include "core/live/future_result.h"
#include "core/live/when_finished.h"
#include "data/account/backend_client.h"
#include "data/sync/backend_request_error.h"
#include "core/account/shop_id.h"

#include <QPromise>
#include <QUrl>
#include <QUuid>
#include <stdexcept>

namespace korvi::data {

BackendPhotoRemote::BackendPhotoRemote(BackendClient &client)
    : m_client(client)
{
}

QString BackendPhotoRemote::objectPath(const QString &shopId, const QString &fileName)
{
    const core::ShopId shop(shopId); // the folder of the shop's photos
    // Rejects names that are empty or are not a bare name inside the shop's folder: any slash or
    // backslash, and the "." and ".." entries. Only the first 64 characters go into the error
    // text.
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') || fileName == u"."
        || fileName == u"..")
        throw std::invalid_argument("not a photo file name: " + fileName.left(64).toStdString());
    // The file name is percent-encoded so that characters such as spaces or '#' stay part of the
    // path; "a b.jpg" becomes "a%20b.jpg".
    return QStringLiteral("/storage/v1/object/product-photos/") + shop.text() + u'/'
           + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

QFuture<void> BackendPhotoRemote::upload(const QString &shopId, const QString &fileName, const QByteArray &bytes)
{
    QString path;
    try {
        path = objectPath(shopId, fileName);
    } catch (...) {
        return core::failedFuture<void>(std::current_exception());
    }
    // A fresh random boundary for each upload, so the boundary is very unlikely to appear inside
    // the photo bytes.
    const QByteArray boundary = "korvi-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray body;
    // The first part carries the cache time, and the second part carries the raw bytes labelled as
    // JPEG.
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"cacheControl\"\r\n\r\n3600\r\n";
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"\"; filename=\"photo.jpg\"\r\n"
            "Content-Type: image/jpeg\r\n\r\n";
    body += bytes;
    // The CRLF separates the bytes from the closing delimiter, which ends with "--".
    body += "\r\n--" + boundary + "--\r\n";
    // Held in a shared_ptr so that the callback can settle it after upload has returned.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // The x-upsert header makes the write replace an object already at the same path instead of
    // failing.
    core::whenFinished(m_client.send("POST", path, {}, body,
                                     {{QByteArrayLiteral("Content-Type"), "multipart/form-data; boundary=" + boundary},
                                      {QByteArrayLiteral("x-upsert"), QByteArrayLiteral("true")}}),
                       &m_client, [promise](QFuture<BackendReply> sent) {
                           try {
                               const BackendReply reply = core::resultOf(sent);
                               // An error status becomes a BackendRequestError read from the reply
                               // body. A missing reply fails through whatever resultOf throws.
                               if (reply.status < 200 || reply.status > 299)
                                   throw BackendRequestError::fromReply(reply);
                           } catch (...) {
                               promise->setException(std::current_exception());
                           }
                           // Reached on both paths, so the future always finishes once the
                           // callback runs.
                           promise->finish();
                       });
    return promise->future();
}

QFuture<std::optional<QByteArray>> BackendPhotoRemote::download(const QString &shopId, const QString &fileName)
{
    QString path;
    try {
        path = objectPath(shopId, fileName);
    } catch (...) {
        return core::failedFuture<std::optional<QByteArray>>(std::current_exception());
    }
    auto promise = std::make_shared<QPromise<std::optional<QByteArray>>>();
    promise->start();
    core::whenFinished(m_client.send("GET", path), &m_client, [promise](QFuture<BackendReply> sent) {
        try {
            // Only a failure to get a reply becomes an error here; any status still yields a
            // result.
            const BackendReply reply = core::resultOf(sent);
            // The storage answers a missing object with an error status: the photo
            // stays missing.
            if (reply.status < 200 || reply.status > 299)
                promise->addResult(std::optional<QByteArray>());
            else
                promise->addResult(std::optional<QByteArray>(reply.body));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return promise->future();
}

} // namespace korvi::data
