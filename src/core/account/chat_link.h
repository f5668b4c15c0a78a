#pragma once

#include <QString>
#include <QUrl>

namespace korvi::core {

// `conversation`, a link to a chat, with the query parameter "text" holding `message`,
// which the chat shows ready to send. Every character but letters, digits, "-", ".",
// "_" and "~" is percent-encoded as UTF-8, "+" included: chat services read a query the
// way web forms write it and take a bare "+" for a space ("Promo 2+1" would read
// "Promo 2 1"). Any query of `conversation` is replaced.
QUrl withChatText(QUrl conversation, const QString &message);

} // namespace korvi::core
