#pragma once

#include "ui/app_colors.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>

class QPainter;

namespace korvi::ui {

// The picture of a product in a rounded box: its photo when the stored reference
// resolves to an existing, readable file (scaled to cover the box), else its emoji
// centred on the background, else the background alone. The choice is made each
// time the source is set, so a removed photo falls back at once.
class ProductThumb : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { photo, emoji, placeholder };

    // `width` none: as wide as the place given. Object names: "product-thumb-emoji"
    // for the emoji variant, "product-thumb-placeholder" for the plain one.
    ProductThumb(const QString &photoPath, const QString &emoji, int size,
                 std::optional<int> width = std::nullopt, int radius = 12,
                 QColor background = colors::paleViolet, QWidget *parent = nullptr);

    void setSource(const QString &photoPath, const QString &emoji);

    Kind kind() const { return m_kind; }
    QString emoji() const { return m_emoji; }

    QSize sizeHint() const override;

    // The photo of a stored reference, read upright; a null image when the reference
    // does not resolve to a readable file.
    static QImage readPhoto(const QString &photoPath);
    // Paints a thumbnail into `box` as the widget does: the photo covering the box when
    // there is one, else the background with the emoji (none when empty) centred.
    // Lists that draw many thumbnails with a delegate share this with the widget.
    static void paint(QPainter &painter, const QRectF &box, const QImage &photo, const QString &emoji, int radius,
                      const QColor &background);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
    std::optional<int> m_width;
    int m_radius;
    QColor m_background;
    Kind m_kind = Kind::placeholder;
    QString m_emoji;
    QImage m_photo;
};

} // namespace korvi::ui
