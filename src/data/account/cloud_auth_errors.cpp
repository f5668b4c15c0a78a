/*
 * Turns a failure of the cloud sign-in, carried as std::exception_ptr, into a French message. Each
 * helper rethrows the pointer to learn its type. CloudAuthError refusals are matched by their
 * error code. A BackendNetworkError, or any failure whose lower-cased text contains a known
 * network phrase, counts as no network. cloudAuthErrorText applies the checks in a fixed order,
 * and anything left unmatched falls back to one generic text.
 */
#include "data/account/cloud_auth_errors.h"

#include "data/account/backend_network_error.h"
#include "data/account/cloud_auth_error.h"

#include <QStringList>

namespace korvi::data {

namespace {

const QString kAlreadyRegisteredText =
    QStringLiteral("Cette adresse a déjà un compte. Connecte-toi plutôt que d'en créer un nouveau.");
const QString kNoNetworkText = QStringLiteral("Pas de connexion Internet. Vérifiez votre réseau, puis réessayez.");
const QString kCannotConnectText =
    QStringLiteral("Connexion impossible. Vérifie l'e-mail / le mot de passe et le réseau.");

// A null pointer or any other exception type gives none; the refusal is copied out of the catch so
// its code and status remain readable afterwards.
std::optional<CloudAuthError> refusalOf(std::exception_ptr failure)
{
    if (!failure)
        return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const CloudAuthError &refusal) {
        return refusal;
    } catch (...) {
        return std::nullopt;
    }
}

// The failure as text, lower-cased: its message, and for a refusal also its code.
QString loweredText(std::exception_ptr failure)
{
    // A null pointer gives an empty text, so every contains check made on it is false.
    if (!failure)
        return {};
    try {
        std::rethrow_exception(failure);
    } catch (const CloudAuthError &refusal) {
        // The code is appended after a space so that a mark can match either the message or the
        // code: message "Refused" with code "email_exists" gives "refused email_exists".
        return (QString::fromUtf8(refusal.what()) + u' ' + refusal.code()).toLower();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what()).toLower();
    } catch (...) {
        return {};
    }
}

// The typed check comes first; the text scan then also catches failures of other types whose
// message names a network problem.
bool isNetworkFailure(std::exception_ptr failure)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const BackendNetworkError &) {
        return true;
    } catch (...) {
    }
    const QString text = loweredText(failure);
    static const QStringList marks = {
        QStringLiteral("socket"),             QStringLiteral("clientexception"),
        QStringLiteral("network error"),      QStringLiteral("failed host lookup"),
        QStringLiteral("host not found"),     QStringLiteral("network is unreachable"),
        QStringLiteral("network unreachable"), QStringLiteral("connection refused"),
        QStringLiteral("connection closed"),  QStringLiteral("remote host closed"),
        QStringLiteral("connection timed out"),
    };
    // Substring match on the lower-cased text: "Connection refused by peer" matches "connection
    // refused".
    for (const QString &mark : marks) {
        if (text.contains(mark))
            return true;
    }
    return false;
}

} // namespace

bool isEmailAlreadyRegistered(std::exception_ptr failure)
{
    const QString text = loweredText(failure);
    for (const char *mark : {"already registered", "already been registered", "user_already_exists", "email_exists"}) {
        if (text.contains(QLatin1String(mark)))
            return true;
    }
    const std::optional<CloudAuthError> refusal = refusalOf(failure);
    return refusal && (refusal->code() == QStringLiteral("user_already_exists")
                       || refusal->code() == QStringLiteral("email_exists"));
}

// The refusal is classified by its code alone; its message is never returned.
std::optional<QString> cloudAuthRefusalText(std::exception_ptr failure)
{
    const std::optional<CloudAuthError> refusal = refusalOf(failure);
    if (!refusal)
        return std::nullopt;
    const QString code = refusal->code();
    auto is = [&code](std::initializer_list<const char *> codes) {
        for (const char *one : codes) {
            if (code == QLatin1String(one))
                return true;
        }
        return false;
    };
    if (is({"user_already_exists", "email_exists"}))
        return kAlreadyRegisteredText;
    if (is({"invalid_credentials", "invalid_grant", "user_not_found"}))
        return QStringLiteral("E-mail ou mot de passe incorrect.");
    if (is({"weak_password"}))
        return QStringLiteral("Mot de passe trop court (min. 6)");
    if (is({"otp_expired", "otp_disabled"}))
        return QStringLiteral("Code invalide ou expiré. Demande un nouveau code.");
    if (is({"same_password"}))
        return QStringLiteral("Le nouveau mot de passe doit être différent de l'ancien.");
    if (is({"email_address_invalid", "validation_failed"}))
        return QStringLiteral("E-mail invalide");
    if (is({"email_not_confirmed"}))
        return QStringLiteral("Cette adresse n'est pas encore confirmée. Ouvre le lien reçu par e-mail, puis réessaie.");
    // Status 429 counts even with an unknown or empty code, but only when no earlier code matched:
    // "weak_password" sent with 429 still gives the password text.
    if (is({"over_email_send_rate_limit", "over_request_rate_limit"}) || refusal->status() == 429)
        return QStringLiteral("Trop de tentatives. Réessaie dans quelques minutes.");
    if (is({"session_not_found", "session_expired", "refresh_token_not_found", "refresh_token_already_used",
            "bad_jwt", "no_authorization"}))
        return QStringLiteral("Ta session a expiré. Reconnecte-toi.");
    // A refusal with an unknown or empty code still gets a text, so none is returned only for
    // failures that are not refusals.
    return kCannotConnectText;
}

// Order matters: a CloudAuthError whose message contains "socket" is shown as no network rather
// than by its code, and an already-registered mark wins over both.
QString cloudAuthErrorText(std::exception_ptr failure)
{
    if (isEmailAlreadyRegistered(failure))
        return kAlreadyRegisteredText;
    if (isNetworkFailure(failure))
        return kNoNetworkText;
    if (std::optional<QString> refusal = cloudAuthRefusalText(failure))
        return *refusal;
    return kCannotConnectText;
}

} // namespace korvi::data
