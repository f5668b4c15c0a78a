/*
 * ZipParts keeps its own copy of the archive bytes behind a QBuffer that QuaZip reads, lists the
 * entry names once when it is constructed, and inflates parts on demand in 64 KiB chunks.
 * m_inflated counts every inflated byte across calls, so the total limit covers all reads made
 * through one ZipParts.
 */
#include "core/import/zip_parts.h"

#include "core/import/spreadsheet_exceptions.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <algorithm>

namespace korvi::core::importing {

namespace {

constexpr qint64 kChunk = 64 * 1024;

} // namespace

ZipParts::ZipParts(const QByteArray &bytes)
    : m_bytes(bytes)
{
    // The buffer is set on the member copy rather than the argument, so QuaZip keeps reading valid
    // bytes after the constructor returns.
    m_buffer.setBuffer(&m_bytes);
    m_zip = std::make_unique<QuaZip>(&m_buffer);
    if (!m_zip->open(QuaZip::mdUnzip))
        throw unreadableBecause("not a ZIP archive");
    // One pass over the directory: a look-up of a part that is not there then costs
    // nothing, however many entries the archive lists.
    const QStringList names = m_zip->getFileNameList();
    m_names = QSet<QString>(names.begin(), names.end());
}

ZipParts::~ZipParts()
{
    if (m_zip)
        m_zip->close();
}

std::optional<QByteArray> ZipParts::read(const QString &path)
{
    if (!contains(path) || !m_zip->setCurrentFile(path, QuaZip::csSensitive))
        return std::nullopt;
    QuaZipFileInfo64 info;
    // Declared sizes refuse a large part before any inflating; when the info cannot be read, only
    // the checks in the loop apply.
    if (m_zip->getCurrentFileInfo(&info)
        && (info.uncompressedSize > quint64(maxPartBytes)
            || m_inflated + qint64(info.uncompressedSize) > maxTotalBytes))
        throw unreadableBecause("a part of the archive is too large");

    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly))
        throw unreadableBecause("a part of the archive cannot be opened");
    // The declared size may lie: the limits hold for what actually comes out.
    QByteArray data;
    while (true) {
        // One byte of room past the limit is what reveals an oversized part: with the part at its
        // limit the room is 1, and any further byte trips the check below.
        const qint64 room = std::min(maxPartBytes - data.size(), maxTotalBytes - m_inflated) + 1;
        const QByteArray chunk = file.read(std::min(kChunk, room));
        if (chunk.isEmpty())
            break;
        data += chunk;
        m_inflated += chunk.size();
        if (data.size() > maxPartBytes || m_inflated > maxTotalBytes) {
            file.close();
            throw unreadableBecause("a part of the archive is too large");
        }
    }
    // The error is taken both before and after close, and either one makes the part unreadable.
    const bool failed = file.getZipError() != UNZ_OK;
    file.close();
    if (failed || file.getZipError() != UNZ_OK)
        throw unreadableBecause("a part of the archive does not inflate");
    return data;
}

} // namespace korvi::core::importing
