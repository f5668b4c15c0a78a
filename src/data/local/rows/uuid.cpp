#include "data/local/rows/uuid.h"

#include <QRandomGenerator>
#include <QUuid>
#include <array>

namespace korvi::data {

QString newUuidV4()
{
    // Built from the system generator explicitly rather than trusting which source
    // QUuid::createUuid draws from on each platform.
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    std::array<uchar, 16> bytes{};
    for (size_t i = 0; i < 16; ++i)
        bytes[i] = uchar(words[i / 4] >> ((i % 4) * 8));
    bytes[6] = uchar((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = uchar((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    const QByteArray rfc4122(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
    return QUuid::fromRfc4122(rfc4122).toString(QUuid::WithoutBraces);
}

} // namespace korvi::data
