#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class QuaZip;

namespace korvi::core::importing {

// The parts of a ZIP archive held in memory, read by exact path. The archive comes
// from the user, so what it may cost is bounded: each part inflates to at most
// maxPartBytes and all reads together to at most maxTotalBytes, whatever the headers
// claim; beyond that, and for a part whose data does not inflate, the file is
// unreadable (UnreadableFileException).
class ZipParts
{
public:
    static constexpr qint64 maxPartBytes = 50LL * 1024 * 1024;
    static constexpr qint64 maxTotalBytes = 4 * maxPartBytes;

    // Throws UnreadableFileException when the bytes are not a ZIP archive.
    explicit ZipParts(const QByteArray &bytes);
    ~ZipParts();
    ZipParts(const ZipParts &) = delete;
    ZipParts &operator=(const ZipParts &) = delete;

    bool contains(const QString &path) const { return m_names.contains(path); }
    // The inflated bytes of the part, or none when the archive has no such part.
    std::optional<QByteArray> read(const QString &path);

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QuaZip> m_zip;
    QSet<QString> m_names;
    qint64 m_inflated = 0;
};

} // namespace korvi::core::importing
