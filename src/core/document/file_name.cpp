#include "core/document/file_name.h"

namespace korvi::core::document {

QString safeFileNamePart(const QString &part)
{
    QString safe;
    safe.reserve(part.size());
    for (const QChar c : part) {
        const char16_t u = c.unicode();
        const bool keep = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
                          || u == u'.' || u == u'_' || u == u'-';
        if (keep)
            safe.append(c);
    }
    return safe;
}

} // namespace korvi::core::document
