#include "ui/app_fonts.h"

#include <QFontDatabase>
#include <QMutex>

// Resources compiled into a static library must be registered by name, from the
// global namespace.
static bool registerUiResources()
{
    Q_INIT_RESOURCE(ui_resources);
    return true;
}

namespace korvi::ui {

namespace {

constexpr const char *kFontFiles[] = {
    ":/korvi/fonts/Poppins_400Regular.ttf",
    ":/korvi/fonts/Poppins_500Medium.ttf",
    ":/korvi/fonts/Poppins_600SemiBold.ttf",
    ":/korvi/fonts/Poppins_700Bold.ttf",
    ":/korvi/fonts/Poppins_800ExtraBold.ttf",
};

// Logical pixels to points: Qt lays out points at 96 logical dots per inch.
constexpr qreal kPointsPerPixel = 72.0 / 96.0;

} // namespace

QString appFontFamily()
{
    return QStringLiteral("Poppins");
}

bool loadAppFonts()
{
    static QMutex mutex;
    static int loaded = -1;
    const QMutexLocker lock(&mutex);
    if (loaded >= 0)
        return loaded == 1;
    registerUiResources();
    bool ok = true;
    for (const char *file : kFontFiles)
        ok = QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0 && ok;
    loaded = ok ? 1 : 0;
    return ok;
}

QStringList appFontFamilies()
{
    return {appFontFamily(), QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji")};
}

QFont appFont(int weight, qreal size)
{
    QFont font;
    font.setFamilies(appFontFamilies());
    font.setWeight(QFont::Weight(qBound(100, weight, 900)));
    font.setPointSizeF(size * kPointsPerPixel);
    return font;
}

} // namespace korvi::ui
