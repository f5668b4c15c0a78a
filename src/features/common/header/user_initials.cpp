#include "features/common/header/user_initials.h"

#include <QRegularExpression>
#include <QStringList>

namespace korvi::common {

QString userInitials(const QString &name, const QString &whenBlank)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return whenBlank;
    QString initials;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i) {
        // A whole character, also one outside the basic plane (two UTF-16 units).
        const QString &word = words[i];
        initials += word.left(word.front().isHighSurrogate() && word.size() > 1 ? 2 : 1);
    }
    return initials.toUpper();
}

} // namespace korvi::common
