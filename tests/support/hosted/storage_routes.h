#pragma once

#include "pg_connection.h"
#include "stand_in_http.h"

namespace korvi::test::hosted {

// The object storage of the hosted service: "object/<bucket>/<name>" written by POST (PUT,
// or POST with "x-upsert: true", overwrite) from a multipart form (a file part and the
// field "cacheControl") or a raw body, and read by GET (also under
// "object/authenticated/..."). Whether the caller may read or write an object is decided
// by the access rules of storage.objects, checked in the request's role; the bytes are kept
// beside it. Errors answer HTTP 400 with {"statusCode", "error", "message"}, the status
// code as text, as the hosted storage does.
class StorageRoutes
{
public:
    explicit StorageRoutes(PgConnection &connection);

    StandInReply handle(const StandInRequest &request, const QByteArray &claims);

private:
    StandInReply upload(const StandInRequest &request, const QString &bucket, const QString &name,
                        const QByteArray &claims);
    StandInReply download(const QString &bucket, const QString &name, const QByteArray &claims);

    PgConnection &m_connection;
};

} // namespace korvi::test::hosted
