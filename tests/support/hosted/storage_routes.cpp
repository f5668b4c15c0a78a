/*
 * Serves object writes and reads for the storage service. handle checks the path, the object name
 * and that the bucket exists, then sends GET to download and POST or PUT to upload. Both open a
 * RequestTransaction with the caller's claims and work on storage.objects first, so its access
 * rules apply. They then call leaveRequestRole before touching the bytes in
 * standin.object_contents, and commit last. Failures are thrown as StorageError or PgError and
 * turned by handle into one JSON body, always with HTTP 400 and the intended status only as text.
 */
#include "storage_routes.h"

#include "request_transaction.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace korvi::test::hosted {

namespace {

// Thrown below handle and caught there; statusCode is text, not the HTTP status.
struct StorageError
{
    QString statusCode;
    QString error;
    QString message;
};

StandInReply errorReply(const StorageError &error)
{
    return StandInReply::json(400, QJsonDocument(QJsonObject{{QStringLiteral("statusCode"), error.statusCode},
                                                             {QStringLiteral("error"), error.error},
                                                             {QStringLiteral("message"), error.message}}));
}

// What readUpload extracts: the bytes to store plus the type and cache control written into the
// object's metadata.
struct Upload
{
    QByteArray bytes;
    QByteArray contentType;
    QByteArray cacheControl;
};

// Part headers are split on "\n", so trimmed() drops each trailing "\r". The first matching line
// wins, and a line starting with ':' is skipped because colon must be above 0.
QByteArray partHeader(const QByteArray &headers, const QByteArray &name)
{
    for (const QByteArray &line : headers.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// Only quoted values match: name="file" is found, name=file is not. The key must start the string
// or follow ';', so looking up "name" does not match inside "filename".
QByteArray dispositionValue(const QByteArray &disposition, const QByteArray &key)
{
    const QRegularExpression pattern(QStringLiteral("(?:^|;)\\s*%1=\"([^\"]*)\"").arg(QString::fromLatin1(key)));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(disposition));
    return match.hasMatch() ? match.captured(1).toUtf8() : QByteArray();
}

// The file and the "cacheControl" field of a multipart form, or the raw body with the
// request's own content type and cache control.
Upload readUpload(const StandInRequest &request)
{
    // Without a multipart form, the whole body is the file, typed by the request's content type or
    // text/plain;charset=UTF-8, with cache control from the Cache-Control header.
    const QByteArray contentType = request.header("content-type");
    Upload upload{request.body, contentType.isEmpty() ? QByteArray("text/plain;charset=UTF-8") : contentType,
                  request.header("cache-control")};
    const qsizetype boundaryAt = contentType.indexOf("boundary=");
    if (!contentType.startsWith("multipart/form-data") || boundaryAt < 0)
        return upload;

    // The 9 skips "boundary=". For multipart/form-data; boundary="xyz", cutting at ';' and
    // removing the quotes leaves xyz, and the delimiter searched for is "--xyz".
    QByteArray boundary = contentType.mid(boundaryAt + 9);
    if (const qsizetype end = boundary.indexOf(';'); end >= 0)
        boundary.truncate(end);
    boundary = "--" + boundary.trimmed().replace("\"", "");
    upload.bytes.clear();
    bool fileFound = false;
    qsizetype position = request.body.indexOf(boundary);
    // Each pass reads one part. A delimiter followed by "--" ends the form. A form without a
    // closing delimiter stops after its last complete part.
    while (position >= 0) {
        const qsizetype start = position + boundary.size();
        if (request.body.mid(start, 2) == "--")
            break;
        const qsizetype next = request.body.indexOf(QByteArray("\r\n" + boundary), start);
        if (next < 0)
            break;
        // start + 2 skips the CRLF after the delimiter, and the CRLF before the next delimiter is
        // left out. Example: delimiter of 5 bytes at 0 and the next CRLF at 40 give bytes 7 to 39,
        // 33 bytes.
        const QByteArray part = request.body.mid(start + 2, next - start - 2);
        // A part with no blank line between its headers and its content is ignored.
        const qsizetype split = part.indexOf("\r\n\r\n");
        if (split >= 0) {
            const QByteArray headers = part.left(split);
            const QByteArray content = part.mid(split + 4);
            const QByteArray disposition = partHeader(headers, "content-disposition");
            const QByteArray field = dispositionValue(disposition, "name");
            if (field == "cacheControl") {
                upload.cacheControl = content.trimmed();
            } else if (!fileFound && (disposition.contains("filename=") || field.isEmpty() || field == "file")) {
                fileFound = true;
                upload.bytes = content;
                const QByteArray type = partHeader(headers, "content-type");
                upload.contentType = type.isEmpty() ? QByteArray("application/octet-stream") : type;
            }
        }
        // next + 2 skips the CRLF, so position lands on the next delimiter.
        position = next + 2;
    }
    // A multipart request without any file part is refused even when it held a cacheControl field.
    if (!fileFound)
        throw StorageError{QStringLiteral("400"), QStringLiteral("invalid_request"), QStringLiteral("No file was sent")};
    return upload;
}

// Rejects an empty name, a leading "/", any ".." segment and any empty segment: "a//b" and "a/"
// fail, while "a/b.png" passes.
bool validName(const QString &name)
{
    return !name.isEmpty() && !name.startsWith(u'/') && !name.split(u'/').contains(QStringLiteral(".."))
           && !name.split(u'/').contains(QString());
}

} // namespace

StorageRoutes::StorageRoutes(PgConnection &connection)
    : m_connection(connection)
{
}

StandInReply StorageRoutes::handle(const StandInRequest &request, const QByteArray &claims)
{
    try {
        QStringList path = request.path;
        // path is the part below "storage/v1"; "object", a bucket and at least one name segment
        // are needed.
        if (path.value(0) != QStringLiteral("object") || path.size() < 3)
            throw StorageError{QStringLiteral("404"), QStringLiteral("not_found"), QStringLiteral("Route not found")};
        path.removeFirst();
        // Only GET accepts the "authenticated" prefix; a POST to object/authenticated/... takes
        // "authenticated" as the bucket.
        if (request.method == "GET" && path.first() == QStringLiteral("authenticated"))
            path.removeFirst();
        const QString bucket = path.takeFirst();
        const QString name = path.join(u'/');
        if (!validName(name))
            throw StorageError{QStringLiteral("400"), QStringLiteral("InvalidKey"), QStringLiteral("Invalid key: ") + name};
        // Runs before any RequestTransaction is opened, so a missing bucket answers "404" before
        // the object's access rules are involved.
        if (!m_connection.value(QStringLiteral("select 1 from storage.buckets where id = $1"), {bucket.toUtf8()}))
            throw StorageError{QStringLiteral("404"), QStringLiteral("Bucket not found"), QStringLiteral("Bucket not found")};
        if (request.method == "GET")
            return download(bucket, name, claims);
        if (request.method == "POST" || request.method == "PUT")
            return upload(request, bucket, name, claims);
        throw StorageError{QStringLiteral("405"), QStringLiteral("method_not_allowed"), QStringLiteral("Method not allowed")};
    } catch (const StorageError &error) {
        return errorReply(error);
    } catch (const PgError &error) {
        // PostgreSQL's insufficient privilege (42501) and the invalid authorization class 28
        // become "403". A unique violation (23505) becomes "409", and anything else "500".
        if (error.sqlState == "42501")
            return errorReply({QStringLiteral("403"), QStringLiteral("Unauthorized"), error.message});
        if (error.sqlState == "23505")
            return errorReply({QStringLiteral("409"), QStringLiteral("Duplicate"), QStringLiteral("The resource already exists")});
        if (error.sqlState.startsWith("28"))
            return errorReply({QStringLiteral("403"), QStringLiteral("Unauthorized"), error.message});
        return errorReply({QStringLiteral("500"), QStringLiteral("internal"), error.message});
    }
}

StandInReply StorageRoutes::upload(const StandInRequest &request, const QString &bucket, const QString &name,
                                   const QByteArray &claims)
{
    const Upload upload = readUpload(request);
    // PUT always overwrites. POST overwrites only when x-upsert, after trimming and lowering, is
    // "true", so "TRUE" counts.
    const bool overwrite = request.method == "PUT" || request.header("x-upsert").trimmed().toLower() == "true";
    // Cache control defaults to 3600, and a value without '=' gets "max-age=" in front: "60" is
    // stored as "max-age=60".
    QByteArray cacheControl = upload.cacheControl.isEmpty() ? QByteArray("3600") : upload.cacheControl;
    if (!cacheControl.contains('='))
        cacheControl = "max-age=" + cacheControl;
    const QJsonObject metadata{{QStringLiteral("mimetype"), QString::fromUtf8(upload.contentType)},
                               {QStringLiteral("cacheControl"), QString::fromUtf8(cacheControl)},
                               {QStringLiteral("size"), qint64(upload.bytes.size())}};

    // The object row is inserted under the request's claims, so the access rules of
    // storage.objects decide the write, and auth.uid() sets the owner.
    RequestTransaction transaction(m_connection, claims);
    // Without overwrite, an existing (bucket_id, name) raises 23505, which handle answers as "409"
    // Duplicate. With overwrite, the existing row keeps its id and takes the new owner, metadata
    // and updated_at.
    const QString write = QStringLiteral("insert into storage.objects (bucket_id, name, owner, metadata) "
                                         "values ($1, $2, auth.uid(), $3::jsonb) ")
                          + (overwrite ? QStringLiteral("on conflict (bucket_id, name) do update set "
                                                        "owner = excluded.owner, metadata = excluded.metadata, updated_at = now() ")
                                       : QString())
                          + QStringLiteral("returning id");
    const std::optional<QByteArray> id = m_connection.value(
        write, {bucket.toUtf8(), name.toUtf8(), QJsonDocument(metadata).toJson(QJsonDocument::Compact)});
    // The bytes are written after leaveRequestRole, keyed by the id the insert returned, and
    // passed as text: a \x prefix followed by hex.
    transaction.leaveRequestRole();
    m_connection.exec(QStringLiteral("insert into standin.object_contents (object_id, content) values ($1, $2::bytea) "
                                     "on conflict (object_id) do update set content = excluded.content"),
                      {id, "\\x" + upload.bytes.toHex()});
    // commit comes only after both writes, so an exception from either skips it.
    transaction.commit();
    return StandInReply::json(200, QJsonDocument(QJsonObject{{QStringLiteral("Key"), QString(bucket + u'/' + name)},
                                                             {QStringLiteral("Id"), QString::fromUtf8(id.value_or(""))}}));
}

StandInReply StorageRoutes::download(const QString &bucket, const QString &name, const QByteArray &claims)
{
    RequestTransaction transaction(m_connection, claims);
    const QList<PgRow> visible = m_connection.exec(
        QStringLiteral("select id::text, metadata::text from storage.objects where bucket_id = $1 and name = $2"),
        {bucket.toUtf8(), name.toUtf8()});
    // An object the access rules hide gives no row here, so it answers the same "404" as one that
    // does not exist.
    if (visible.isEmpty())
        throw StorageError{QStringLiteral("404"), QStringLiteral("not_found"), QStringLiteral("Object not found")};
    transaction.leaveRequestRole();
    // The bytes are read after leaveRequestRole, by the id taken from the visible row. Missing
    // content gives an empty body.
    const std::optional<QByteArray> content = m_connection.value(
        QStringLiteral("select encode(content, 'hex') from standin.object_contents where object_id = $1"),
        {visible.first()[0]});
    transaction.commit();
    // Metadata that is missing or not a JSON object gives empty Content-Type and Cache-Control
    // values, and writeReply then falls back to text/plain.
    const QJsonObject metadata = QJsonDocument::fromJson(visible.first()[1].value_or("{}")).object();
    return {200,
            QByteArray::fromHex(content.value_or(QByteArray())),
            {{"Content-Type", metadata.value(QStringLiteral("mimetype")).toString().toUtf8()},
             {"Cache-Control", metadata.value(QStringLiteral("cacheControl")).toString().toUtf8()}}};
}

} // namespace korvi::test::hosted
