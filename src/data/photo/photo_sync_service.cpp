/*
 * Walks the active shop's photo names one at a time as a chain of callbacks. run() reads the
 * product photo names and the names already sent in one database job, then filters and
 * de-duplicates them. next() takes each name in turn and branches to upload() or download(). Each
 * branch ends, on success or failure, by calling next() again, directly or through
 * recordAndGoOn(). Once the list is used up, the Run's promise gets its empty report. Every
 * callback holds the Run by shared_ptr, so the run lives until its last step.
 */
#include "data/photo/photo_sync_service.h"

#include "core/live/when_finished.h"
#include "data/local/app_database.h"
#include "data/photo/photo_compression.h"
#include "data/sync/photo_remote.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QSaveFile>

namespace korvi::data {

namespace {

// A JPEG or PNG picture, told by its first bytes.
bool isOwnPicture(const QByteArray &bytes)
{
    // Only the standard JPEG and PNG signatures pass; any other start, including an empty file,
    // keeps the file from being sent.
    return bytes.startsWith(QByteArray("\xFF\xD8\xFF", 3)) || bytes.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8));
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous file as it was. A short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

// The state of one run, shared by its callbacks: the promise that is settled once at the end, the
// names in order, the names already recorded as sent, and the index of the next name to handle.
struct PhotoSyncService::Run
{
    QPromise<PhotoSyncReport> promise;
    QString shopId;
    QStringList names;
    QSet<QString> uploaded;
    qsizetype next = 0;
};

PhotoSyncService::PhotoSyncService(AppDatabase &database, PhotoRemote &remote, QString photoFolder, Shrink shrink,
                                   QObject *parent)
    : QObject(parent)
    , m_database(database)
    , m_remote(remote)
    , m_folder(std::move(photoFolder))
    , m_shrink(shrink ? std::move(shrink) : Shrink(&shrinkIfTooBigJob))
{
}

PhotoSyncService::~PhotoSyncService() = default;

QFuture<PhotoSyncReport> PhotoSyncService::run(const QString &shopId)
{
    auto run = std::make_shared<Run>();
    run->shopId = shopId;
    // The promise is started before its future is handed out, so callers get a running future that
    // settles when the chain ends.
    run->promise.start();
    QFuture<PhotoSyncReport> future = run->promise.future();
    struct Read
    {
        QStringList paths;
        QSet<QString> uploaded;
    };
    // Both reads happen in one job, so the name list and the sent list come from the same state of
    // the database.
    QFuture<Read> read = m_database.run([](SqlConnection &connection) {
        Read result;
        for (const SqlRow &row : connection.select(QStringLiteral(
                 "SELECT \"photo_path\" FROM \"products\" WHERE \"photo_path\" IS NOT NULL "
                 "AND \"deleted_at\" IS NULL ORDER BY \"rowid\"")))
            result.paths.append(row.at(0).toString());
        for (const SqlRow &row : connection.select(QStringLiteral("SELECT \"name\" FROM \"photo_uploads\"")))
            result.uploaded.insert(row.at(0).toString());
        return result;
    });
    core::whenFinished(read, this, [this, run](QFuture<Read> done) {
        try {
            Read result = done.result();
            QSet<QString> seen;
            for (const QString &raw : result.paths) {
                const QString name = raw.trimmed();
                // Names containing "/" or "\" are skipped, so a stored full path is never read,
                // written or sent. Duplicates, when several products share a photo, are handled
                // once. Example: [" a.jpg", "a.jpg", "/x/b.jpg"] gives ["a.jpg"].
                if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || seen.contains(name))
                    continue;
                seen.insert(name);
                run->names.append(name);
            }
            run->uploaded = std::move(result.uploaded);
        } catch (...) {
            // This is the only failure that reaches the future: the tables could not be read, so
            // no name is handled.
            run->promise.setException(std::current_exception());
            run->promise.finish();
            return;
        }
        next(run);
    });
    return future;
}

void PhotoSyncService::next(const std::shared_ptr<Run> &run)
{
    if (run->next >= run->names.size()) {
        run->promise.addResult(PhotoSyncReport{});
        run->promise.finish();
        return;
    }
    // The index moves forward before the step starts, so each name is handled once even though
    // every branch calls next() again.
    const QString name = run->names.at(run->next++);
    const QString file = QDir(m_folder).filePath(name);
    const QFileInfo info(file);
    if (info.exists()) {
        // A file already recorded as sent, a directory or a symbolic link is skipped. Any other
        // existing file is uploaded.
        if (run->uploaded.contains(name) || !info.isFile() || info.isSymLink())
            next(run);
        else
            upload(run, name, file);
    } else {
        // A name with no file here is asked of the remote, whether or not it was recorded as sent.
        download(run, name, file);
    }
}

void PhotoSyncService::upload(const std::shared_ptr<Run> &run, const QString &name, const QString &file)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) {
        next(run);
        return;
    }
    const QByteArray bytes = source.readAll();
    source.close();
    // A file that is not a JPEG or PNG is skipped without a record, so the next run looks at it
    // again.
    if (!isOwnPicture(bytes)) {
        next(run);
        return;
    }
    // The original bytes are captured so they can be sent unchanged when the shrink step gives
    // none.
    core::whenFinished(m_shrink(bytes), this, [this, run, name, file, bytes](QFuture<std::optional<QByteArray>> shrunk) {
        QByteArray sent = bytes;
        try {
            if (std::optional<QByteArray> smaller = shrunk.result()) {
                // A shrunk picture first replaces the local file, so the device and the storage
                // keep the same bytes. When that rewrite fails, nothing is sent.
                if (!writeFile(file, *smaller)) {
                    next(run);
                    return;
                }
                sent = *smaller;
            }
        } catch (...) {
            next(run);
            return;
        }
        core::whenFinished(m_remote.upload(run->shopId, name, sent), this, [this, run, name](QFuture<void> stored) {
            try {
                // waitForFinished rethrows a failure stored in the future. A failed upload is not
                // recorded, so it is tried again at the next run.
                stored.waitForFinished();
            } catch (...) {
                next(run);
                return;
            }
            recordAndGoOn(run, name);
        });
    });
}

void PhotoSyncService::download(const std::shared_ptr<Run> &run, const QString &name, const QString &file)
{
    core::whenFinished(m_remote.download(run->shopId, name), this,
                       [this, run, name, file](QFuture<std::optional<QByteArray>> fetched) {
                           try {
                               // A photo fetched from the storage is there already: it is
                               // recorded so that it is not sent back.
                               if (std::optional<QByteArray> bytes = fetched.result(); bytes && writeFile(file, *bytes)) {
                                   recordAndGoOn(run, name);
                                   return;
                               }
                           } catch (...) {
                           }
                           next(run);
                       });
}

void PhotoSyncService::recordAndGoOn(const std::shared_ptr<Run> &run, const QString &name)
{
    // INSERT OR REPLACE keeps one row per name; recording a name again only updates its time.
    QFuture<void> recorded = m_database.run([name](SqlConnection &connection) {
        connection.execute(
            QStringLiteral("INSERT OR REPLACE INTO \"photo_uploads\" (\"name\", \"uploaded_at\") VALUES (?, ?)"),
            {name, QDateTime::currentSecsSinceEpoch()});
    });
    core::whenFinished(recorded, this, [this, run](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            // Not recorded: tried again at the next run.
        }
        next(run);
    });
}

} // namespace korvi::data
