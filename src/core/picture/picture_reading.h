#pragma once

#include <QByteArray>
#include <QImage>

namespace korvi::core {

// The one way the program decodes a picture that the user gives it (a product photo,
// the invoice logo, a promotion photo), turned upright as its metadata says.
// - Bytes that no decoder recognises (a text file named like a picture, an empty file):
//   UnusablePicture with ErrorCode::pictureDamaged and the message "Invalid image". To
//   the user they are a picture that cannot be opened, to be refused like a damaged one.
// - A picture whose pixels would need more memory than QImageReader::allocationLimit()
//   allows, counted at no less than 4 bytes a pixel since the program resizes and
//   encodes in 32 bits: UnusablePicture with ErrorCode::pictureTooLarge. It is told from
//   the header, before anything is decoded.
// - A JPEG whose data stops before its end-of-image marker, or any recognised picture
//   that the decoder cannot read (a PNG cut short, a damaged file): UnusablePicture
//   with ErrorCode::pictureDamaged. The JPEG decoder only warns about missing data and
//   fills the rest with grey, hence the check of the marker.
// Pure: run it on a worker.
QImage readPicture(const QByteArray &bytes);

} // namespace korvi::core
