#pragma once

#include <QByteArray>
#include <QFuture>
#include <functional>

class QWidget;

namespace korvi::app {
class AppContainer;
}

namespace korvi::settings {

// The logo the invoices print, from the bytes of a picture file: turned upright as its
// metadata says, its longer side brought down to 600 pixels when longer (proportions
// kept), then PNG when it has transparency, else JPEG at quality 75. Throws
// core::UnusablePicture, an std::invalid_argument, for bytes that are no picture
// ("Invalid image") and for a picture too large to decode, damaged or cut short. Pure:
// run it on a worker.
QByteArray desktopInvoiceLogo(const QByteArray &bytes);

// Lets the user choose a picture and stores it, shrunk on a worker, as the invoice logo
// (base64 in the settings row). Nothing happens when the choice is cancelled or
// `screen` is gone before the write; a picture too large, damaged, cut short or no
// picture at all shows why it is refused, any other failure "Une erreur est survenue", and the previous
// logo stays. `busy` hears true while the picture is read and shrunk, then
// false. The future ends with the flow.
QFuture<void> pickInvoiceLogo(QWidget *screen, app::AppContainer &container, std::function<void(bool)> busy = {});

} // namespace korvi::settings
