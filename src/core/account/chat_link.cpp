#include "core/account/chat_link.h"

namespace korvi::core {

QUrl withChatText(QUrl conversation, const QString &message)
{
    // Set already encoded: QUrlQuery would leave "+" and other sub-delimiters bare.
    conversation.setQuery(QStringLiteral("text=") + QString::fromLatin1(QUrl::toPercentEncoding(message)),
                          QUrl::StrictMode);
    return conversation;
}

} // namespace korvi::core
