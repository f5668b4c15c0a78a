/*
 * Produces and checks salted SHA-256 hashes of PINs. hash writes the current
 * "v2:<length>:<salt>:<digest>" form; verify also accepts the two-part "<salt>:<digest>" form.
 * Both share digestOf and compare digests in constant time. expectedLength reads the recorded
 * length back out of a current-form hash only.
 */
#include "core/security/pin_hasher.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

#include <array>

namespace korvi::core {

namespace {

constexpr int kSaltBytes = 16;

QString newSalt()
{
    // 16 bytes fill four quint32 words from the system generator, then are viewed as bytes.
    std::array<quint32, kSaltBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), kSaltBytes);
    // Base64url of 16 bytes is 24 characters with "==" padding and never contains ':', so the
    // stored text splits into exactly four parts.
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding));
}

QByteArray digestOf(const QString& salt, const QString& pin)
{
    // Hex output keeps the digest in plain ASCII, so it compares directly with the stored text's
    // UTF-8 bytes.
    return QCryptographicHash::hash((salt + pin).toUtf8(), QCryptographicHash::Sha256).toHex();
}

// Compares without stopping at the first difference, so that the time taken
// does not tell how much of a guess was right.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    // Only the content comparison runs in constant time; lengths are compared first.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

// The length field of a current-form hash: decimal digits only.
std::optional<int> readLength(const QString& text)
{
    // Nine digits at most keep toInt within int range: 999 999 999 is below 2^31.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return text.toInt();
}

} // namespace

QString PinHasher::hash(const QString& pin)
{
    const QString salt = newSalt();
    // The length is the PIN's UTF-16 size, which is what verify compares it against.
    return QStringLiteral("v2:") + QString::number(pin.size()) + QLatin1Char(':') + salt
        + QLatin1Char(':') + QString::fromLatin1(digestOf(salt, pin));
}

bool PinHasher::verify(const QString& pin, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char(':'));
    QString salt;
    QString expected;
    // The current form must have exactly four parts; a wrong recorded length fails before any
    // hashing.
    if (parts.size() == 4 && parts.at(0) == QStringLiteral("v2")) {
        const std::optional<int> length = readLength(parts.at(1));
        if (!length || *length != pin.size())
            return false;
        salt = parts.at(2);
        expected = parts.at(3);
    } else if (parts.size() == 2 && !parts.at(0).isEmpty() && !parts.at(1).isEmpty()) {
        salt = parts.at(0);
        expected = parts.at(1);
    } else {
        return false;
    }
    return equalInConstantTime(digestOf(salt, pin), expected.toUtf8());
}

std::optional<int> PinHasher::expectedLength(const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char(':'));
    if (parts.size() != 4 || parts.at(0) != QStringLiteral("v2"))
        return std::nullopt;
    const std::optional<int> length = readLength(parts.at(1));
    // Values outside 4..6 are treated as unrecorded, even when verify would still accept the hash.
    if (!length || *length < 4 || *length > 6)
        return std::nullopt;
    return length;
}

} // namespace korvi::core
