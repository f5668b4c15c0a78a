/*
 * Turns a user record into what the PIN sign-in shows: initials, the first word of the name and a
 * role label. Names are trimmed and split on runs of whitespace, so extra spaces never make empty
 * words.
 */
#include "features/auth/pin_user_tile.h"

#include "l10n/app_localizations.h"

#include <QRegularExpression>

namespace korvi::auth {

namespace {

QStringList wordsOf(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return name.trimmed().split(blanks, Qt::SkipEmptyParts);
}

} // namespace

QString initialsOf(const QString &name)
{
    const QStringList words = wordsOf(name);
    if (words.isEmpty())
        return QStringLiteral("?");
    // For "  jean   paul dupont " the words are "jean", "paul", "dupont": "j" plus "p" gives "JP".
    QString initials = words.first().left(1);
    if (words.size() > 1)
        initials += words.at(1).left(1);
    return initials.toUpper();
}

PinUserTile pinUserTileOf(const data::User &user)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QStringList words = wordsOf(user.name);
    // Only the role "admin" gets the administrator label; any other role is labelled as a cashier.
    return PinUserTile{user.id, initialsOf(user.name), words.isEmpty() ? QString() : words.first(),
                       user.role == QLatin1String("admin") ? texts.pinRoleAdmin() : texts.pinRoleCashier()};
}

} // namespace korvi::auth
