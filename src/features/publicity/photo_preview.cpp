/*
 * Shows a prepared picture, scaled down on a worker thread and painted centred with rounded
 * corners, or a bordered box with a message when the picture cannot be read. setPath records the
 * path and starts the read. The result is applied on the widget's thread only if that path is
 * still the current one; the widget then takes its height, shows itself and emits loaded.
 */
#include "features/publicity/photo_preview.h"

#include "core/live/when_finished.h"
#include "core/picture/picture_shrinking.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent>
#include <limits>

namespace korvi::publicity {

namespace {

constexpr int kPictureHeight = 200;
constexpr int kUnreadableHeight = 80;

} // namespace

PhotoPreview::PhotoPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("publicity-preview"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kPictureHeight);
    hide();
}

QSize PhotoPreview::sizeHint() const
{
    return QSize(400, m_unreadable ? kUnreadableHeight : kPictureHeight);
}

void PhotoPreview::setPath(const QString &path)
{
    m_path = path;
    m_image = QImage();
    m_unreadable = false;
    if (path.isEmpty()) {
        hide();
        return;
    }
    // The read is bounded in device pixels: at a ratio of 2 the picture is brought down to at most
    // 400 pixels high, with no limit on width.
    const qreal ratio = devicePixelRatioF();
    QFuture<QImage> read = QtConcurrent::run([path, ratio] {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        QImage image = reader.read();
        const QSize shown
            = core::shrunkSize(image.size(), QSize(std::numeric_limits<int>::max(), qRound(kPictureHeight * ratio)));
        if (!image.isNull() && shown != image.size())
            image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image;
    });
    core::whenFinished(read, this, [this, path](QFuture<QImage> done) {
        // A later setPath, an empty one included, has changed m_path, so a read that finishes late
        // is dropped.
        if (path != m_path)
            return;
        // No result at all and a null image both count as unreadable.
        m_image = done.resultCount() > 0 ? done.result() : QImage();
        m_unreadable = m_image.isNull();
        setFixedHeight(m_unreadable ? kUnreadableHeight : kPictureHeight);
        show();
        update();
        emit loaded();
    });
}

void PhotoPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_unreadable) {
        painter.setPen(QPen(ui::colors::line, 1));
        painter.setBrush(ui::colors::pageBackground);
        // Inset by half a pixel so the 1-pixel border falls on whole pixels inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        const ui::TextStyle style = ui::AppText::po(500, 13, ui::colors::bodyGrey);
        painter.setFont(style.font);
        painter.setPen(style.color);
        painter.drawText(rect().adjusted(16, 0, -16, 0), Qt::AlignCenter | Qt::TextWordWrap,
                         l10n::AppLocalizations::of().publicityPhotoUnreadable());
        return;
    }
    if (m_image.isNull())
        return;
    QSizeF size = m_image.size();
    // Fits the picture whole, scaling up or down: a 600 by 400 image in a 400 by 200 widget
    // becomes 300 by 200 and is drawn from x = 50.
    size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    QPainterPath clip;
    clip.addRoundedRect(target, 14, 14);
    painter.setClipPath(clip);
    painter.drawImage(target, m_image);
}

} // namespace korvi::publicity
