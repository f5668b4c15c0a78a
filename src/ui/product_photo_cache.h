#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace korvi::ui {

// The photos of stored product references, each read once (upright, as ProductThumb
// reads them): what a list delegate draws its thumbnails from, since a list repaints
// often and a photo from a camera is far larger than its thumbnail. Decoding a photo
// takes longer than a frame, so it runs on a worker: until it arrives the thumbnail
// shows its emoji, then the widget that painted it repaints. An empty reference or one
// that does not resolve to a readable file gives a null image.
class ProductPhotoCache
{
public:
    // Turns a stored reference into the file to read; none takes the reference as it is.
    using Resolve = std::function<QString(const QString &reference)>;

    // Photos kept at twice `thumbnail` (for sharp screens), covering it; an empty size
    // keeps them as read.
    explicit ProductPhotoCache(QSize thumbnail = {}, Resolve resolve = {});
    ~ProductPhotoCache();
    ProductPhotoCache(const ProductPhotoCache &) = delete;
    ProductPhotoCache &operator=(const ProductPhotoCache &) = delete;

    // The photo once decoded. The first ask starts its decoding and gives a null image
    // meanwhile; `shownOn` (a delegate's option.widget: a list view repaints its
    // viewport) repaints when it arrives.
    QImage photo(const QString &reference, const QWidget *shownOn = nullptr) const;
    // Whether a photo is being decoded.
    bool isReading() const { return !m_waiting.isEmpty(); }
    // Drops what was read, for references whose files may have changed; a decoding
    // under way is kept for the next ask.
    void clear();

    // The photo in `file`, upright and shrunk to cover twice `thumbnail` (kept as read
    // for an empty size); null when it is not a readable picture. What the worker runs.
    static QImage decode(const QString &file, QSize thumbnail);

private:
    void arrived(const QString &reference, quint64 generation, const QImage &image) const;

    QSize m_thumbnail;
    Resolve m_resolve;
    mutable QHash<QString, QImage> m_photos;
    // The references being decoded, with the widgets to repaint when they arrive.
    mutable QHash<QString, QList<QPointer<QWidget>>> m_waiting;
    // Counts the clears: a photo decoded from before the last one is not kept.
    quint64 m_generation = 0;
    // Receives the decoded photos, and takes them along when the cache goes.
    std::unique_ptr<QObject> m_receiver;
};

} // namespace korvi::ui
