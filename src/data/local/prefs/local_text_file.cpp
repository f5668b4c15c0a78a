/*
 * Builds the paths of small files in the per-user application folder and reads or writes them
 * whole as UTF-8. The single-value stores call localTextFile first, then readTextFile or
 * writeTextFile. Read and write failures are thrown as std::runtime_error with French text. On
 * reading, a missing file is the one case returned as none.
 */
#include "data/local/prefs/local_text_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <stdexcept>

namespace korvi::data {

QString appSupportFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        throw std::runtime_error("Dossier de l'application introuvable");
    // mkpath also returns true when the folder already exists, so later calls pass here.
    if (!QDir().mkpath(folder))
        throw std::runtime_error(
            QStringLiteral("Impossible de créer le dossier %1").arg(folder).toStdString());
    return folder;
}

QString localTextFile(const QString &name)
{
    // The names are ours, but some carry a database or account name that came from
    // elsewhere: none of them may lead out of the folder.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/')
        || name.contains(u'\\'))
        throw std::invalid_argument(
            QStringLiteral("nom de fichier invalide : %1").arg(name).toStdString());
    return QDir(appSupportFolder()).filePath(name);
}

std::optional<QString> readTextFile(const QString &path)
{
    QFile file(path);
    // Checked before opening, so a missing file gives none rather than a thrown open failure.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Impossible de lire le fichier %1").arg(path).toStdString());
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before an error; checking error() keeps a partial read from
    // passing as the content.
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(
            QStringLiteral("Impossible de lire le fichier %1").arg(path).toStdString());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Invalid UTF-8 sequences are replaced silently in the decoded text; hasError is what turns
    // them into a failure.
    if (decoder.hasError())
        throw std::runtime_error(
            QStringLiteral("Le fichier %1 n'est pas du texte UTF-8").arg(path).toStdString());
    return text;
}

void writeTextFile(const QString &path, const QString &text)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the earlier content whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            QStringLiteral("Impossible d'écrire le fichier %1").arg(path).toStdString());
    file.write(text.toUtf8());
    // commit also fails when an earlier write failed.
    if (!file.commit())
        throw std::runtime_error(
            QStringLiteral("Impossible d'écrire le fichier %1").arg(path).toStdString());
}

} // namespace korvi::data
