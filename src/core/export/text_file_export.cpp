/*
 * Saves text exports through a save dialog and writes them with QSaveFile, which replaces the
 * target whole. A shop database path is refused before any file is opened.
 */
#include "core/export/text_file_export.h"

#include "core/appinfo/shop_file_name.h"

#include <QSaveFile>

#include <stdexcept>

namespace korvi::core::exporting {

ExportOutcome exportTextFile(document::DocumentOutput &output, const QString &content,
                             const QString &suggestedFileName, const QString &title)
{
    // A dismissed dialog yields ExportCancelled without touching any file. A write failure escapes
    // as the exception thrown by writeTextFile.
    const std::optional<QString> path = output.chooseSavePath(title, suggestedFileName);
    if (!path)
        return ExportCancelled{};
    writeTextFile(*path, content);
    return ExportSaved{*path};
}

ExportOutcome shareCsvFile(document::DocumentOutput &output, const QString &csv, const QString &suggestedFileName)
{
    return exportTextFile(output, csv, suggestedFileName, QStringLiteral("Enregistrer l'export"));
}

void writeTextFile(const QString &path, const QString &content)
{
    // This check runs before the QSaveFile is created, so a refused path is never opened.
    refuseShopDatabaseFile(path);
    const QByteArray bytes = content.toUtf8();
    QSaveFile file(path);
    // A short write also counts as a failure. Until commit() succeeds, the target keeps its
    // previous content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(QString(u"cannot write " + path + u": " + file.errorString()).toStdString());
}

QString exportFailedMessage()
{
    return QStringLiteral("Export impossible");
}

QString exportStamp(const QDateTime &moment)
{
    return moment.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmm"));
}

} // namespace korvi::core::exporting
