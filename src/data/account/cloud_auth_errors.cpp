#include "data/account/cloud_auth_errors.h"

#include "data/account/cloud_auth_error.h"

#include <QStringList>

namespace korvi::data {

namespace {

// The failure's text, in lower case, and its backend code when it is a refusal of the
// authentication service.
struct Described
{
    QString text;
    QString message;
    QString code;
    bool refusal = false;
};

Described describe(std::exception_ptr error)
{
    Described described;
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const CloudAuthError &refusal) {
        described.message = QString::fromUtf8(refusal.what());
        described.code = refusal.code();
        described.refusal = true;
    } catch (const std::exception &other) {
        described.message = QString::fromUtf8(other.what());
    } catch (...) {
    }
    described.text = described.message.toLower();
    return described;
}

bool containsAny(const QString &text, const QStringList &parts)
{
    for (const QString &part : parts) {
        if (text.contains(part))
            return true;
    }
    return false;
}

bool alreadyRegistered(const Described &failure)
{
    static const QStringList codes{QStringLiteral("user_already_exists"), QStringLiteral("email_exists")};
    static const QStringList wordings{QStringLiteral("already registered"), QStringLiteral("already been registered"),
                                      QStringLiteral("user_already_exists"), QStringLiteral("email_exists")};
    return (failure.refusal && codes.contains(failure.code)) || containsAny(failure.text, wordings);
}

bool isNetworkFailure(const Described &failure)
{
    static const QStringList wordings{
        QStringLiteral("socketexception"),       QStringLiteral("clientexception"),
        QStringLiteral("failed host lookup"),    QStringLiteral("network is unreachable"),
        QStringLiteral("connection refused"),    QStringLiteral("connection closed"),
        QStringLiteral("connection timed out"),  QStringLiteral("host not found"),
        QStringLiteral("network unreachable"),   QStringLiteral("socket operation timed out"),
        QStringLiteral("remote host closed"),
    };
    return containsAny(failure.text, wordings);
}

} // namespace

bool isEmailAlreadyRegistered(std::exception_ptr error)
{
    return alreadyRegistered(describe(std::move(error)));
}

QString cloudAuthErrorText(std::exception_ptr error)
{
    const Described failure = describe(std::move(error));
    if (alreadyRegistered(failure))
        return QStringLiteral("Cette adresse a déjà un compte. Connecte-toi plutôt que d'en créer un nouveau.");
    if (isNetworkFailure(failure))
        return QStringLiteral("Pas de connexion Internet. Vérifiez votre réseau, puis réessayez.");
    if (failure.refusal && !failure.message.isEmpty())
        return failure.message;
    return QStringLiteral("Connexion impossible. Vérifie l'e-mail / le mot de passe et le réseau.");
}

} // namespace korvi::data
