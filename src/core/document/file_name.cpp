/*
 * Two file-name filters: one keeps only a strict ASCII set, the other replaces reserved
 * characters.
 */
#include "core/document/file_name.h"

namespace korvi::core::document {

QString safeFileNamePart(const QString &part)
{
    QString safe;
    safe.reserve(part.size());
    for (const QChar c : part) {
        const char16_t u = c.unicode();
        // Checked on UTF-16 units, so accented and spaced text loses those characters: "Reçu 12"
        // becomes "Reu12".
        const bool keep = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
                          || u == u'.' || u == u'_' || u == u'-';
        if (keep)
            safe.append(c);
    }
    return safe;
}

} // namespace korvi::core::document

namespace korvi::core::document {

QString portableFileName(const QString &name)
{
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    QString portable;
    portable.reserve(name.size());
    for (const QChar c : name)
        portable.append(c.unicode() < 0x20 || c.unicode() == 0x7f || reserved.contains(c) ? QLatin1Char('-') : c);
    // Trailing dots and whitespace go before the emptiness check, so a name of only ".." falls
    // back to "document".
    while (!portable.isEmpty() && (portable.back() == u'.' || portable.back().isSpace()))
        portable.chop(1);
    return portable.trimmed().isEmpty() ? QStringLiteral("document") : portable;
}

} // namespace korvi::core::document
