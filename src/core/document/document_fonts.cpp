/*
 * Maps each DocumentFace to its compiled-in font resource, and registers a font file with
 * QFontDatabase once per path, caching its family name, or its absence, under a mutex.
 */
#include "core/document/document_fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>

// Resources compiled into a static library must be registered by name, from the
// global namespace.
static void registerDocumentResources()
{
    Q_INIT_RESOURCE(document_fonts);
}

namespace korvi::core::document {

QString documentFontPath(DocumentFace face)
{
    switch (face) {
    case DocumentFace::Regular:
        return QStringLiteral(":/assets/fonts/PlusJakartaSans-Regular.ttf");
    case DocumentFace::Bold:
        return QStringLiteral(":/assets/fonts/PlusJakartaSans-Bold.ttf");
    case DocumentFace::ExtraBold:
        break;
    }
    // ExtraBold, and any value outside the enum, ends here.
    return QStringLiteral(":/assets/fonts/PlusJakartaSans-ExtraBold.ttf");
}

std::optional<QString> loadDocumentFont(const QString &path)
{
    static QMutex mutex;
    static QHash<QString, std::optional<QString>> loaded;
    // A static initialiser runs the resource registration once, thread-safely, before any font is
    // looked up.
    static const bool resources = (registerDocumentResources(), true);
    Q_UNUSED(resources);
    const QMutexLocker lock(&mutex);
    const auto known = loaded.constFind(path);
    if (known != loaded.cend())
        return *known;
    std::optional<QString> family;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            family = families.first();
    }
    // A failure is cached too, so a missing file is not retried on each call.
    loaded.insert(path, family);
    return family;
}

} // namespace korvi::core::document
