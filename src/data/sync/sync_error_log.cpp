/*
 * Flattens a sync failure to one line, prints it on stderr and appends it with its time to a log
 * file that rotates to one older copy.
 */
#include "data/sync/sync_error_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

namespace korvi::data {

namespace {

// 1 << 20 = 1,048,576 bytes, the 1 MiB rotation threshold.
constexpr qint64 kMaxLogBytes = 1 << 20;

} // namespace

QString syncErrorLogPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("sync-errors.log"));
}

void writeSyncError(const QString &text, const QDateTime &at)
{
    QString flat = text;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray line = QByteArray(kSyncErrorPrefix) + flat.toUtf8() + '\n';
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);

    const QString path = syncErrorLogPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Checked before writing, so the file can pass the limit by one line before it moves.
    if (QFileInfo(path).size() >= kMaxLogBytes) {
        const QString older = path + QStringLiteral(".1");
        // QFile::rename fails when the target exists, so the older copy goes first.
        QFile::remove(older);
        QFile::rename(path, older);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(at.toString(Qt::ISODate).toUtf8() + ' ' + line);
}

} // namespace korvi::data
