#include "data/account/backend_network_error.h"
#include "data/account/cloud_auth_error.h"
#include "data/account/cloud_auth_errors.h"
#include "data/account/not_signed_in_error.h"

#include <gtest/gtest.h>

namespace korvi::data {
namespace {

const QString kAlreadyText =
    QStringLiteral("Cette adresse a déjà un compte. Connecte-toi plutôt que d'en créer un nouveau.");
const QString kOfflineText = QStringLiteral("Pas de connexion Internet. Vérifiez votre réseau, puis réessayez.");
const QString kGenericText = QStringLiteral("Connexion impossible. Vérifie l'e-mail / le mot de passe et le réseau.");

std::exception_ptr refusal(int status, const char *code, const char *message)
{
    return std::make_exception_ptr(CloudAuthError(QString::fromUtf8(message), QString::fromUtf8(code), status));
}

std::exception_ptr plain(const char *text)
{
    return std::make_exception_ptr(std::runtime_error(text));
}

TEST(CloudAuthErrorTextTest, FirstMatchingRuleGivesTheMessage)
{
    struct Case {
        const char *name;
        std::exception_ptr failure;
        QString expected;
    };
    const Case cases[] = {
        // The address exists: the backend's refusal is not shown, by code or by text.
        {"sign-up refused, existing address", refusal(422, "user_already_exists", "User already registered"),
         kAlreadyText},
        {"email_exists code", refusal(422, "email_exists", "Email address already exists"), kAlreadyText},
        {"text names it", plain("AuthException: A user with this email address has already been registered"),
         kAlreadyText},
        // No answer from the backend.
        {"client network error", std::make_exception_ptr(BackendNetworkError(QStringLiteral("Host x not found"))),
         kOfflineText},
        {"socket text", plain("SocketException: Connection refused (OS Error)"), kOfflineText},
        {"lookup text", plain("Failed host lookup: 'backend'"), kOfflineText},
        {"unreachable text", plain("Network is unreachable"), kOfflineText},
        {"closed text", plain("Connection closed before full header was received"), kOfflineText},
        {"timed out text", plain("Connection timed out"), kOfflineText},
        // A refusal of the backend, in French whatever its wording.
        {"wrong password", refusal(400, "invalid_credentials", "Invalid login credentials"),
         QStringLiteral("E-mail ou mot de passe incorrect.")},
        {"weak password", refusal(422, "weak_password", "Password should be at least 6 characters."),
         QStringLiteral("Mot de passe trop court (min. 6)")},
        {"bad recovery code", refusal(403, "otp_expired", "Token has expired or is invalid"),
         QStringLiteral("Code invalide ou expiré. Demande un nouveau code.")},
        {"same password", refusal(422, "same_password", "New password should be different from the old password."),
         QStringLiteral("Le nouveau mot de passe doit être différent de l'ancien.")},
        {"too many requests", refusal(429, "over_email_send_rate_limit", "Email rate limit exceeded"),
         QStringLiteral("Trop de tentatives. Réessaie dans quelques minutes.")},
        {"429 without code", refusal(429, "http_429", "HTTP 429"),
         QStringLiteral("Trop de tentatives. Réessaie dans quelques minutes.")},
        {"session gone", refusal(403, "session_not_found", "Session from session_id claim in JWT does not exist"),
         QStringLiteral("Ta session a expiré. Reconnecte-toi.")},
        {"unknown refusal names the host", refusal(400, "signup_disabled", "Signups not allowed for this instance"),
         kGenericText},
        // Anything else.
        {"not configured", std::make_exception_ptr(NotSignedInError()), kGenericText},
        {"unreadable answer", plain("the backend's answer cannot be read"), kGenericText},
        {"not an exception", std::make_exception_ptr(42), kGenericText},
        {"no failure", std::exception_ptr(), kGenericText},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cloudAuthErrorText(c.failure), c.expected) << c.name;
}

TEST(CloudAuthErrorTextTest, OnlyBackendRefusalsHaveARefusalText)
{
    EXPECT_EQ(cloudAuthRefusalText(refusal(400, "invalid_credentials", "Invalid login credentials")),
              QStringLiteral("E-mail ou mot de passe incorrect."));
    EXPECT_EQ(cloudAuthRefusalText(std::make_exception_ptr(BackendNetworkError(QStringLiteral("x")))),
              std::nullopt);
    EXPECT_EQ(cloudAuthRefusalText(plain("Invalid login credentials")), std::nullopt);
}

TEST(CloudAuthErrorTextTest, AlreadyRegisteredIsToldByCodeOrText)
{
    EXPECT_TRUE(isEmailAlreadyRegistered(refusal(422, "user_already_exists", "x")));
    EXPECT_TRUE(isEmailAlreadyRegistered(refusal(400, "email_exists", "x")));
    EXPECT_TRUE(isEmailAlreadyRegistered(refusal(400, "other", "User already registered")));
    EXPECT_TRUE(isEmailAlreadyRegistered(plain("AuthApiException(code: user_already_exists)")));
    EXPECT_FALSE(isEmailAlreadyRegistered(refusal(400, "invalid_credentials", "Invalid login credentials")));
    EXPECT_FALSE(isEmailAlreadyRegistered(plain("Connection refused")));
    EXPECT_FALSE(isEmailAlreadyRegistered(std::exception_ptr()));
}

} // namespace
} // namespace korvi::data
