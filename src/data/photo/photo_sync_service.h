#pragma once

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace korvi::data {

class AppDatabase;
class PhotoRemote;

// The result of a photo run; it carries no data.
struct PhotoSyncReport
{
};

// Copies the active shop's product photos between the device and the backend's storage:
// a photo here and not yet sent is uploaded (shrunk first when large), a photo missing
// here is downloaded. Photos go one at a time; a photo that fails is tried again at the
// next run.
//
// Only a picture the program made is sent: a JPEG or PNG file that lies in the photo
// folder under the product's bare name. Anything else there is left alone.
class PhotoSyncService : public QObject
{
    Q_OBJECT

public:
    using Shrink = std::function<QFuture<std::optional<QByteArray>>(QByteArray)>;

    PhotoSyncService(AppDatabase &database, PhotoRemote &remote, QString photoFolder, Shrink shrink = {},
                     QObject *parent = nullptr);
    ~PhotoSyncService() override;

    // Fails only when the tables cannot be read; per-photo failures are swallowed.
    QFuture<PhotoSyncReport> run(const QString &shopId);

private:
    struct Run;
    void next(const std::shared_ptr<Run> &run);
    void upload(const std::shared_ptr<Run> &run, const QString &name, const QString &file);
    void download(const std::shared_ptr<Run> &run, const QString &name, const QString &file);
    void recordAndGoOn(const std::shared_ptr<Run> &run, const QString &name);

    AppDatabase &m_database;
    PhotoRemote &m_remote;
    QString m_folder;
    Shrink m_shrink;
};

} // namespace korvi::data
