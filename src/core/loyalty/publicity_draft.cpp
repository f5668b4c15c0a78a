/*
 * Builds promotion drafts and their chat links: tryCreate checks the input and keeps the trimmed
 * text and normalized phone, then conversationUri and chatLink turn them into an HTTPS link on a
 * host that the caller supplies.
 */
#include "core/loyalty/publicity_draft.h"

#include "core/account/chat_link.h"
#include "core/account/normalize_phone.h"

#include <stdexcept>

namespace korvi::core {

bool canUsePublicity(bool isAdmin)
{
    return isAdmin;
}

PublicityDraft::PublicityDraft(QString text, QString phone)
    : m_text(std::move(text))
    , m_phone(std::move(phone))
{
}

std::optional<PublicityDraft> PublicityDraft::tryCreate(const QString& message,
                                                        const std::optional<QString>& phone,
                                                        const std::optional<QString>& photoPath)
{
    // A missing phone is passed on as an empty string, so only normalizePhone decides whether a
    // phone is usable.
    const std::optional<QString> digits = normalizePhone(phone.value_or(QString()));
    const QString text = message.trimmed();
    // The photo path is only tested for being non-blank; the draft does not keep it.
    if (photoPath.value_or(QString()).trimmed().isEmpty() || text.isEmpty() || !digits)
        return std::nullopt;
    return PublicityDraft(text, *digits);
}

QUrl PublicityDraft::conversationUri(const QString& chatHost) const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    // StrictMode makes a malformed host leave the URL without a host or invalid, which the check
    // below turns into an exception.
    url.setHost(chatHost.trimmed(), QUrl::StrictMode);
    url.setPath(QLatin1Char('/') + m_phone);
    // The host comes from configuration: refuse anything that would not be a
    // plain host name rather than open an unexpected address.
    if (url.host().isEmpty() || !url.isValid())
        throw std::invalid_argument("chatHost: hôte de messagerie invalide");
    return url;
}

QUrl PublicityDraft::chatLink(const QString& chatHost) const
{
    // Throws as conversationUri does when the host is refused, before any text is added.
    return withChatText(conversationUri(chatHost), m_text);
}

} // namespace korvi::core
