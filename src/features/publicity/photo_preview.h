#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace korvi::publicity {

// The prepared promotion picture, 200 high, whole and centred with rounded corners;
// the file is read on a worker. When it cannot be read, an 80-high box says so.
class PhotoPreview : public QWidget
{
    Q_OBJECT

public:
    explicit PhotoPreview(QWidget *parent = nullptr);

    // Shows the picture at `path`; an empty path hides the preview.
    void setPath(const QString &path);
    bool isUnreadable() const { return m_unreadable; }
    bool hasPicture() const { return !m_image.isNull(); }

    QSize sizeHint() const override;

signals:
    void loaded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
    QImage m_image;
    bool m_unreadable = false;
};

} // namespace korvi::publicity
