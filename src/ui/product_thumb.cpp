/*
 * A fixed-height widget that shows a product's photo, else its emoji, else a plain placeholder, in
 * a rounded box. setSource starts reading the photo on a worker, and the result is taken only if
 * no newer setSource ran meanwhile. showKind then picks what to draw and sets the object name that
 * tells the kinds apart. The static paint does the drawing from its arguments alone, so a delegate
 * can draw the same thumbnail without a widget.
 */
#include "ui/product_thumb.h"

#include "ui/app_fonts.h"
#include "ui/on_worker.h"

#include "core/appinfo/shop_file_name.h"
#include "core/live/future_result.h"
#include "core/live/when_finished.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace korvi::ui {

QImage ProductThumb::readPhoto(const QString &photoFile)
{
    // A shop's database is never a picture, and reading it would drop SQLite's locks.
    if (photoFile.isEmpty() || core::isShopDatabaseFile(photoFile) || !QFileInfo(photoFile).isFile())
        return {};
    QImageReader reader(photoFile);
    // Auto-transform turns the image by its stored orientation, so a camera photo comes out
    // upright; a read error gives a null image.
    reader.setAutoTransform(true);
    return reader.read();
}

ProductThumb::ProductThumb(const QString &photoFile, const QString &emoji, int size, std::optional<int> width,
                           int radius, QColor background, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_width(width)
    , m_radius(radius)
    , m_background(background)
{
    // With a width the box is fixed both ways; without one it keeps its height and stretches to
    // the width its layout gives.
    if (m_width)
        setFixedSize(*m_width, m_size);
    else {
        setFixedHeight(m_size);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    setSource(photoFile, emoji);
}

void ProductThumb::setSource(const QString &photoFile, const QString &emoji)
{
    // The same file set again keeps its photo while it is read anew (no flicker of the
    // emoji), unless the file is gone.
    if (photoFile != m_photoFile || !QFileInfo(photoFile).isFile())
        m_photo = QImage();
    m_photoFile = photoFile;
    m_emoji = emoji.trimmed();
    // Each call takes a new number; a read that finishes after a later call sees a different
    // m_source and is dropped, so an older photo never replaces a newer source.
    const quint64 source = ++m_source;
    // An empty file starts no read; its photo was already cleared above, since an empty name is
    // never a file.
    m_reading = !photoFile.isEmpty();
    showKind();
    if (!m_reading)
        return;
    // The lambda copies the file name, so the worker touches no member of the widget.
    core::whenFinished(onWorker([photoFile] { return readPhoto(photoFile); }), this,
                       [this, source](QFuture<QImage> done) {
                           if (source != m_source)
                               return;
                           m_reading = false;
                           // A read that throws counts like an unreadable file: a null photo,
                           // falling back to the emoji or placeholder.
                           m_photo = core::errorOf(done) ? QImage() : done.result();
                           showKind();
                       });
}

void ProductThumb::showKind()
{
    // A photo that cannot be read counts as no photo.
    if (!m_photo.isNull())
        m_kind = Kind::photo;
    else if (!m_emoji.isEmpty())
        m_kind = Kind::emoji;
    else
        m_kind = Kind::placeholder;
    // The object name marks the kind drawn; a photo leaves it empty.
    switch (m_kind) {
    case Kind::photo: setObjectName(QString()); break;
    case Kind::emoji: setObjectName(QStringLiteral("product-thumb-emoji")); break;
    case Kind::placeholder: setObjectName(QStringLiteral("product-thumb-placeholder")); break;
    }
    update();
}

QSize ProductThumb::sizeHint() const
{
    // Without a width the hint is a square of the height.
    return {m_width.value_or(m_size), m_size};
}

void ProductThumb::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Only the photo kind passes m_photo; the others pass a null image, which makes paint fill the
    // background.
    paint(painter, QRectF(rect()), m_kind == Kind::photo ? m_photo : QImage(), m_emoji, m_radius, m_background);
}

void ProductThumb::paint(QPainter &painter, const QRectF &box, const QImage &photo, const QString &emoji, int radius,
                         const QColor &background)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    // Intersecting keeps any clip the caller's painter already has, and save and restore give the
    // painter back unchanged.
    painter.setClipPath(shape, Qt::IntersectClip);
    if (!photo.isNull()) {
        // Cover: fill the box and cut what overflows, centred.
        const QSizeF scaled = QSizeF(photo.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(box.x() + (box.width() - scaled.width()) / 2,
                            box.y() + (box.height() - scaled.height()) / 2, scaled.width(), scaled.height());
        painter.drawImage(target, photo);
    } else {
        painter.fillRect(box, background);
        if (!emoji.isEmpty()) {
            // The emoji's size is 0.46 of the box height: 23 for a box 50 high.
            painter.setFont(appFont(400, 0.46 * box.height()));
            painter.setPen(colors::ink);
            painter.drawText(box, Qt::AlignCenter, emoji);
        }
    }
    painter.restore();
}

} // namespace korvi::ui
