#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace korvi::test {

// An opaque picture of the given size in a format ("png", "jpeg"), with a gradient so
// that encoders have something to do.
QByteArray pictureBytes(int width, int height, const char *format = "png");

// A black PNG of width × height pixels in 8-bit RGB, whole and valid, made without ever
// holding its pixels: 20000 × 20000 comes to about 1.2 MB of file and would need
// 1.6 GB to decode. Made once per size and kept for the rest of the run.
QByteArray blackPng(int width, int height);

// The first `percent` hundredths of `bytes`, as a copy or download cut short leaves them.
QByteArray cutShort(const QByteArray &bytes, int percent);

// A picture that every picker must refuse, named as the user's file would be.
struct UnusablePictureFile
{
    QString fileName;
    QByteArray bytes;
    bool tooLarge; // else damaged: cut short, or no picture at all
};

// A 20000 × 20000 PNG (1.2 MB of file under the 2 MB a product photo may weigh, 1.6 GB
// of pixels), a 1200 × 900 JPEG cut at 10, 50 and 90 % of its bytes, the same as PNG
// cut at 50 %, and a text file named "faux.png".
QList<UnusablePictureFile> unusablePictures();

// A JPEG whose stored pixels are width × height, tagged with an EXIF orientation
// (6: to be turned a quarter clockwise for display).
QByteArray jpegWithOrientation(int width, int height, quint16 orientation);

// Decodes bytes as stored, without applying any orientation.
QImage decodeRaw(const QByteArray &bytes);

} // namespace korvi::test
