/*
 * Builds the chat link for a demonstration request and the button that opens it.
 * DemoContact::fromEnvironment reads the deployment settings, demoLink turns a contact into an
 * https link, and DemoButton keeps the contact it was given and rebuilds the link on each click,
 * reporting a failure in a snack bar.
 */
#include "features/auth/demo_button.h"

#include "core/account/chat_link.h"
#include "l10n/app_localizations.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/snack_bar.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace korvi::auth {

DemoContact DemoContact::fromEnvironment()
{
    DemoContact contact{qEnvironmentVariable("KORVI_DEMO_PHONE"), qEnvironmentVariable("KORVI_DEMO_CHAT_HOST")};
    // A host of only spaces counts as unset, so the default applies; a host that is set is kept as
    // it is here and trimmed only when the link is built.
    if (contact.chatHost.trimmed().isEmpty())
        contact.chatHost = QStringLiteral("wa.me");
    return contact;
}

QUrl demoLink(const DemoContact &contact)
{
    QString digits = contact.phone;
    // Every non-digit is dropped, so "+33 6 12 34" becomes the path "/3361234"; an empty or
    // digit-free number leaves the path "/".
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    QUrl link;
    link.setScheme(QStringLiteral("https"));
    link.setHost(contact.chatHost.trimmed());
    link.setPath(QLatin1Char('/') + digits);
    return core::withChatText(link, l10n::AppLocalizations::of().demoMessage());
}

DemoButton::DemoButton(DemoContact contact, QWidget *parent)
    : QPushButton(l10n::AppLocalizations::of().demoButton(), parent)
    , m_contact(std::move(contact))
{
    setObjectName(QStringLiteral("demo-button"));
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    setMinimumHeight(46);
    setIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::chat), 18, ui::colors::brandViolet, devicePixelRatioF()));
    setIconSize(QSize(18, 18));
    ui::AppText::po(700, 14, ui::colors::brandViolet).applyTo(this);
    setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1.5px solid %2; border-radius: 14px; color: %2; }"
                                 "QPushButton:hover { background: %3; }")
                      .arg(ui::colors::white.name(), ui::colors::brandViolet.name(), ui::colors::paleViolet.name()));
    connect(this, &QPushButton::clicked, this, &DemoButton::openChat);
}

void DemoButton::openChat()
{
    const QUrl link = demoLink(m_contact);
    // An invalid link is never handed to the system, and a failure message appears only while the
    // button is visible.
    if (!link.isValid() || !QDesktopServices::openUrl(link)) {
        if (isVisible())
            ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().demoOpenFailed());
    }
}

} // namespace korvi::auth
