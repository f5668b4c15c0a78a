/*
 * Encodes text into a QR module grid with libqrencode and copies the dark bit of each module into
 * a QrMatrix. ASCII goes through the plain 8-bit string encoder, and other text goes through an
 * ECI-tagged UTF-8 input. The library objects live in unique_ptrs whose deleters call its free
 * functions, so every exit path releases them. errno is cleared before encoding so that a failure
 * can be told apart as too long (ERANGE) or any other.
 */
#include "core/qr/qr_matrix.h"

#include <qrencode.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

namespace korvi::core::qr {

namespace {

// ECI designator of UTF-8.
constexpr unsigned int kEciUtf8 = 26;

// High falls out of the switch to the final return, so any value matching no case also maps to
// level H.
QRecLevel qrencodeLevel(QrLevel level)
{
    switch (level) {
    case QrLevel::Low:
        return QR_ECLEVEL_L;
    case QrLevel::Medium:
        return QR_ECLEVEL_M;
    case QrLevel::Quartile:
        return QR_ECLEVEL_Q;
    case QrLevel::High:
        break;
    }
    return QR_ECLEVEL_H;
}

struct QrCodeFree
{
    void operator()(QRcode *code) const { QRcode_free(code); }
};
struct QrInputFree
{
    void operator()(QRinput *input) const { QRinput_free(input); }
};
using QrCodePtr = std::unique_ptr<QRcode, QrCodeFree>;

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}

// Version 0 lets the library pick the smallest version. Failing to build the input returns null,
// just like a failed encoding, so the errno check in encode covers both.
QrCodePtr encodeUtf8WithEci(const QByteArray &utf8, QRecLevel level)
{
    const std::unique_ptr<QRinput, QrInputFree> input(QRinput_new2(0, level));
    if (!input || QRinput_appendECIheader(input.get(), kEciUtf8) != 0
        || QRinput_append(input.get(), QR_MODE_8, int(utf8.size()),
                          reinterpret_cast<const unsigned char *>(utf8.constData()))
               != 0)
        return nullptr;
    return QrCodePtr(QRcode_encodeInput(input.get()));
}

} // namespace

QrMatrix::QrMatrix(int size, QByteArray modules)
    : m_size(size)
    , m_modules(std::move(modules))
{
}

QrMatrix QrMatrix::encode(const QString &text, QrLevel level)
{
    if (text.isEmpty())
        throw std::invalid_argument("a QR symbol needs a text");
    const QByteArray utf8 = text.toUtf8();
    // The check runs on the UTF-8 bytes: QRcode_encodeString takes a C string, so a NUL byte would
    // silently cut the text short.
    if (utf8.contains('\0'))
        throw std::invalid_argument("a QR text cannot hold a NUL character");
    // Readers take 8-bit data as Latin-1 unless told otherwise; ASCII is the same in
    // both, and some till scanners type the ECI designator out, so it only goes with
    // the texts that need it.
    errno = 0;
    const QrCodePtr code = isAscii(text)
                               ? QrCodePtr(QRcode_encodeString(utf8.constData(), 0, qrencodeLevel(level), QR_MODE_8, 1))
                               : encodeUtf8WithEci(utf8, qrencodeLevel(level));
    if (!code) {
        if (errno == ERANGE)
            throw std::length_error("the text is too long for a QR symbol");
        throw std::runtime_error("the QR symbol could not be encoded");
    }
    const int size = code->width;
    QByteArray modules(qsizetype(size) * size, '\0');
    // The library keeps other flags in the upper bits of each byte; bit 0 alone marks a dark
    // module, so the matrix stores 0 or 1.
    for (int i = 0; i < size * size; ++i)
        modules[i] = char(code->data[i] & 1);
    return QrMatrix(size, std::move(modules));
}

} // namespace korvi::core::qr
