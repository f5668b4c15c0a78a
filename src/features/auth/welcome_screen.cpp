/*
 * Builds the first screen of a new installation and connects its two buttons to the router. The
 * start button calls go with "/setup", while the account link calls push with "/sign-in". The
 * column holds the logo, the tagline, the demonstration button and the two buttons, and is placed
 * in the shared auth frame at 460 by 560.
 */
#include "features/auth/welcome_screen.h"

#include "runtime/router/router.h"
#include "features/auth/auth_widgets.h"
#include "features/auth/demo_button.h"
#include "l10n/app_localizations.h"
#include "ui/app_theme.h"
#include "ui/plain_widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::auth {

WelcomeScreen::WelcomeScreen(app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_start(ui::kindButton(l10n::AppLocalizations::of().welcomeStart(), ui::buttonKind::primary, {}, 46))
    , m_haveAccount(internal::linkButton(l10n::AppLocalizations::of().welcomeHaveAccount()))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("WelcomeScreen"));
    m_start->setObjectName(QStringLiteral("welcome-start"));
    m_haveAccount->setObjectName(QStringLiteral("welcome-have-account"));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(36, 28, 36, 28);
    column->setSpacing(0);
    // This stretch and the one after the tagline have equal weight, so the spare height is split
    // evenly above the logo and below the tagline.
    column->addStretch(1);
    column->addWidget(internal::logoHeader());
    column->addSpacing(10);
    column->addWidget(internal::styledLabel(texts.welcomeTagline(), ui::AppText::body(), Qt::AlignCenter, true));
    column->addStretch(1);
    column->addWidget(new DemoButton);
    column->addSpacing(12);
    column->addWidget(m_start);
    column->addSpacing(8);
    column->addWidget(m_haveAccount, 0, Qt::AlignHCenter);
    // The frame gets the finished column, so every widget must be added to it before this call.
    internal::placeInAuthFrame(this, content, 460, 560);

    // Both lambdas hold the router by reference, so the router must outlive this screen.
    connect(m_start, &QPushButton::clicked, this, [&router] { router.go(QStringLiteral("/setup")); });
    connect(m_haveAccount, &QPushButton::clicked, this, [&router] { router.push(QStringLiteral("/sign-in")); });
}

} // namespace korvi::auth
