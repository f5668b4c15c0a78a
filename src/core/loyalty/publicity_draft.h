#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace korvi::core {

// Only the administrator may send promotions.
bool canUsePublicity(bool isAdmin);

// A promotion message with a photo, ready to send to one customer by chat.
class PublicityDraft {
public:
    // A draft when the photo path and the message are not blank and the phone
    // is a telephone number; none otherwise. The draft does not keep the path.
    static std::optional<PublicityDraft> tryCreate(const QString& message,
                                                   const std::optional<QString>& phone,
                                                   const std::optional<QString>& photoPath);

    // The trimmed message.
    const QString& text() const { return m_text; }
    // The customer's phone as international digits.
    const QString& phone() const { return m_phone; }

    // "https://" + chatHost + "/" + phone, without query. The chat service's
    // host is a deployment setting; an empty or malformed host is an argument
    // error.
    QUrl conversationUri(const QString& chatHost) const;
    // conversationUri with the query parameter "text" holding the message, encoded by
    // withChatText: "+" and every other character but letters, digits, "-", ".", "_"
    // and "~" percent-encoded as UTF-8.
    QUrl chatLink(const QString& chatHost) const;

    friend bool operator==(const PublicityDraft&, const PublicityDraft&) = default;

private:
    PublicityDraft(QString text, QString phone);

    QString m_text;
    QString m_phone;
};

} // namespace korvi::core
