#include "ui/product_thumb.h"

#include "ui/app_fonts.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace korvi::ui {

namespace {

QImage readPhoto(const QString &photoFile)
{
    if (photoFile.isEmpty() || !QFileInfo(photoFile).isFile())
        return {};
    QImageReader reader(photoFile);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

ProductThumb::ProductThumb(const QString &photoFile, const QString &emoji, int size, std::optional<int> width,
                           int radius, QColor background, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_width(width)
    , m_radius(radius)
    , m_background(background)
{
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
    m_photo = readPhoto(photoFile);
    m_emoji = emoji.trimmed();
    // A photo that cannot be read counts as no photo.
    if (!m_photo.isNull())
        m_kind = Kind::photo;
    else if (!m_emoji.isEmpty())
        m_kind = Kind::emoji;
    else
        m_kind = Kind::placeholder;
    switch (m_kind) {
    case Kind::photo: setObjectName(QString()); break;
    case Kind::emoji: setObjectName(QStringLiteral("product-thumb-emoji")); break;
    case Kind::placeholder: setObjectName(QStringLiteral("product-thumb-placeholder")); break;
    }
    update();
}

QSize ProductThumb::sizeHint() const
{
    return {m_width.value_or(m_size), m_size};
}

void ProductThumb::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(shape);
    if (m_kind == Kind::photo) {
        // Cover: fill the box and cut what overflows, centred.
        const QSizeF box = size();
        const QSizeF scaled = QSizeF(m_photo.size()).scaled(box, Qt::KeepAspectRatioByExpanding);
        const QRectF target((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2,
                            scaled.width(), scaled.height());
        painter.drawImage(target, m_photo);
        return;
    }
    painter.fillRect(rect(), m_background);
    if (m_kind == Kind::emoji) {
        painter.setFont(appFont(400, 0.46 * m_size));
        painter.setPen(colors::ink);
        painter.drawText(rect(), Qt::AlignCenter, m_emoji);
    }
}

} // namespace korvi::ui
