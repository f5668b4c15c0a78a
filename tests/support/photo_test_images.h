#pragma once

#include <QByteArray>
#include <QImage>

namespace korvi::test {

// An opaque picture of the given size in a format ("png", "jpeg"), with a gradient so
// that encoders have something to do.
QByteArray pictureBytes(int width, int height, const char *format = "png");

// A JPEG whose stored pixels are width × height, tagged with an EXIF orientation
// (6: to be turned a quarter clockwise for display).
QByteArray jpegWithOrientation(int width, int height, quint16 orientation);

// Decodes bytes as stored, without applying any orientation.
QImage decodeRaw(const QByteArray &bytes);

} // namespace korvi::test
