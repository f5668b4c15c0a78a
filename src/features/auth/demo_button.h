#pragma once

#include <QPushButton>
#include <QString>
#include <QUrl>

namespace korvi::auth {

// Where a request for a demonstration goes: the sales contact's telephone number and
// the host of the messaging service's chat links. Both are deployment settings.
struct DemoContact
{
    QString phone;
    QString chatHost;

    // From KORVI_DEMO_PHONE and KORVI_DEMO_CHAT_HOST; the chat host has a default.
    static DemoContact fromEnvironment();
};

// The secure link to the chat with the contact: "/" and the number's digits as the
// path, and the prefilled request as the query parameter "text", encoded so that its
// "+" reads as a "+" (core::withChatText).
QUrl demoLink(const DemoContact &contact);

// An outlined button, "Demander une démonstration", that opens the chat with the sales
// contact in an external application; when that fails it says so at the bottom of the
// window.
class DemoButton : public QPushButton
{
    Q_OBJECT

public:
    explicit DemoButton(DemoContact contact = DemoContact::fromEnvironment(), QWidget *parent = nullptr);

private:
    void openChat();

    DemoContact m_contact;
};

} // namespace korvi::auth
