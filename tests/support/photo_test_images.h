#pragma once

#include <QByteArray>
#include <QImage>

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

// A JPEG whose stored pixels are width × height, tagged with an EXIF orientation
// (6: to be turned a quarter clockwise for display).
QByteArray jpegWithOrientation(int width, int height, quint16 orientation);

// Decodes bytes as stored, without applying any orientation.
QImage decodeRaw(const QByteArray &bytes);

} // namespace korvi::test
