/*
 * Serves decoded product photos keyed by reference. photo() answers from m_photos, or starts one
 * worker decode per reference and records the widgets waiting for it in m_waiting. arrived() moves
 * the result into m_photos and repaints those widgets. A generation counter, bumped by clear(),
 * keeps results started before a clear out of the cache.
 */
#include "ui/product_photo_cache.h"

#include "core/live/future_result.h"
#include "core/live/when_finished.h"
#include "ui/on_worker.h"
#include "ui/product_thumb.h"

#include <QAbstractItemView>
#include <utility>

namespace korvi::ui {

ProductPhotoCache::ProductPhotoCache(QSize thumbnail, Resolve resolve)
    : m_thumbnail(thumbnail)
    , m_resolve(std::move(resolve))
    , m_receiver(std::make_unique<QObject>())
{
}

ProductPhotoCache::~ProductPhotoCache() = default;

QImage ProductPhotoCache::decode(const QString &file, QSize thumbnail)
{
    QImage image = ProductThumb::readPhoto(file);
    if (!image.isNull() && !thumbnail.isEmpty())
        image = image.scaled(thumbnail * 2, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return image;
}

QImage ProductPhotoCache::photo(const QString &reference, const QWidget *shownOn) const
{
    if (reference.isEmpty())
        return {};
    if (const auto found = m_photos.constFind(reference); found != m_photos.constEnd())
        return *found;
    // A painter asks from a const paint(); repainting it later changes nothing of it.
    QPointer<QWidget> repaint(const_cast<QWidget *>(shownOn));
    // A second ask for a reference still decoding only adds its widget, so a reference has at most
    // one decode under way.
    if (const auto reading = m_waiting.find(reference); reading != m_waiting.end()) {
        if (repaint && !reading->contains(repaint))
            reading->append(repaint);
        return {};
    }
    m_waiting.insert(reference, repaint ? QList<QPointer<QWidget>>{repaint} : QList<QPointer<QWidget>>{});
    // The file and size are copied for the worker, which then touches nothing of the cache.
    const QString file = m_resolve ? m_resolve(reference) : reference;
    const QSize thumbnail = m_thumbnail;
    core::whenFinished(onWorker([file, thumbnail] { return decode(file, thumbnail); }), m_receiver.get(),
                       [this, reference, generation = m_generation](QFuture<QImage> done) {
                           // A failed decode is kept as a null image, so that reference is not
                           // read again until clear().
                           arrived(reference, generation, core::errorOf(done) ? QImage() : done.result());
                       });
    return {};
}

void ProductPhotoCache::arrived(const QString &reference, quint64 generation, const QImage &image) const
{
    const QList<QPointer<QWidget>> waiting = m_waiting.take(reference);
    // A photo read before a clear may be stale: the repaint asks for it again.
    if (generation == m_generation)
        m_photos.insert(reference, image);
    for (const QPointer<QWidget> &widget : waiting) {
        if (!widget)
            continue;
        // A list view paints its items on its viewport, so updating the view alone would not
        // repaint them.
        if (auto *view = qobject_cast<QAbstractItemView *>(widget.data()))
            view->viewport()->update();
        else
            widget->update();
    }
}

void ProductPhotoCache::clear()
{
    m_photos.clear();
    ++m_generation;
}

} // namespace korvi::ui
