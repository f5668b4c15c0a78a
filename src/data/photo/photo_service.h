#pragma once

#include <QFuture>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace korvi::data {

// Stores a product photo that the user picked in the photo folder of the active shop.
// The screen opens the platform's picture dialog and hands over the chosen file.
class PhotoService
{
public:
    // Milliseconds since 1970-01-01 UTC; the system clock by default.
    using Clock = std::function<qint64()>;

    explicit PhotoService(Clock nowMs = {});

    // Shrinks the picture at `pickedFile` to a JPEG on a background worker and writes it
    // to the photo folder as "product_<ms>.jpg". The future gives the new file name, to
    // be kept in the product's photo_path, or none when nothing was picked or no photo
    // folder can be prepared. A failure to read or write the file reaches the future
    // as std::runtime_error; a file that is no picture, or a picture too large to
    // decode, damaged or cut short, as core::UnusablePicture, with nothing written.
    QFuture<std::optional<QString>> pick(const std::optional<QString> &pickedFile) const;

    // Removes a photo that pick() stored and nothing will keep (replaced, removed or
    // never saved). Only a bare file name inside the current photo folder is removed;
    // true when a file was removed.
    static bool discard(const QString &fileName);

private:
    Clock m_nowMs;
};

} // namespace korvi::data
