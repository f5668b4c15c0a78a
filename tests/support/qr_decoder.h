#pragma once

#include <QImage>
#include <QStringList>

namespace korvi::test {

// The texts of the QR symbols found in `image`, as a phone or a till scanner reads
// them, through zbarimg (zbar-tools); empty when it finds none. Throws when zbarimg
// cannot be run.
QStringList decodeQrSymbols(const QImage &image);

} // namespace korvi::test
