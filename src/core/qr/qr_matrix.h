#pragma once

#include <QByteArray>
#include <QString>

namespace korvi::core::qr {

// How much of a symbol may be damaged and still read: about 7 %, 15 %, 25 % and 30 %.
enum class QrLevel { Low, Medium, Quartile, High };

// The modules of one QR symbol, without its quiet zone: size × size squares, each dark
// or light.
class QrMatrix
{
public:
    // The symbol of `text` at `level`, in the smallest version that holds it. Plain
    // ASCII is encoded as is (in the most compact modes), so that any reader gives it
    // back; a text with other characters is encoded as UTF-8 bytes behind an ECI
    // header that says so. Throws std::invalid_argument for an empty text and
    // std::length_error for one too long for any symbol.
    static QrMatrix encode(const QString &text, QrLevel level);

    // Modules per side (21 for the smallest symbol).
    int size() const { return m_size; }
    bool isDark(int x, int y) const { return m_modules.at(y * m_size + x) != 0; }

private:
    QrMatrix(int size, QByteArray modules);

    int m_size = 0;
    QByteArray m_modules;
};

} // namespace korvi::core::qr
