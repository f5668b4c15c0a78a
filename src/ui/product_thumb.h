#pragma once

#include "ui/app_colors.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>

class QPainter;

namespace korvi::ui {

// The picture of a product in a rounded box: its photo when `photoFile` is an existing,
// readable picture (scaled to cover the box), else its emoji centred on the background,
// else the background alone. `photoFile` is a file path already resolved by the caller
// from the product's stored reference (PhotoPaths::resolve, through the screen's
// data); the kit reads no data. The choice is made each time the source is set, so a
// removed photo falls back at once. Decoding a photo takes longer than a frame: it
// runs on a worker, and the emoji (or the background) shows until it arrives.
class ProductThumb : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { photo, emoji, placeholder };

    // `width` none: as wide as the place given. Object names: "product-thumb-emoji"
    // for the emoji variant, "product-thumb-placeholder" for the plain one.
    ProductThumb(const QString &photoFile, const QString &emoji, int size,
                 std::optional<int> width = std::nullopt, int radius = 12,
                 QColor background = colors::paleViolet, QWidget *parent = nullptr);

    void setSource(const QString &photoFile, const QString &emoji);

    Kind kind() const { return m_kind; }
    // Whether the photo of the last source is still being decoded.
    bool isReading() const { return m_reading; }
    QString emoji() const { return m_emoji; }

    QSize sizeHint() const override;

    // The photo in a resolved file, read upright; a null image when it is not a
    // readable picture.
    static QImage readPhoto(const QString &photoFile);
    // Paints a thumbnail into `box` as the widget does: the photo covering the box when
    // there is one, else the background with the emoji (none when empty) centred.
    // Lists that draw many thumbnails with a delegate share this with the widget.
    static void paint(QPainter &painter, const QRectF &box, const QImage &photo, const QString &emoji, int radius,
                      const QColor &background);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showKind();

    int m_size;
    std::optional<int> m_width;
    int m_radius;
    QColor m_background;
    Kind m_kind = Kind::placeholder;
    QString m_emoji;
    QImage m_photo;
    QString m_photoFile;
    bool m_reading = false;
    // Counts the sources set: a photo decoded for an earlier one is dropped.
    quint64 m_source = 0;
};

} // namespace korvi::ui
