#pragma once

#include <QString>
#include <optional>

namespace korvi::data {

// The photo folder of the active shop, shared by the whole program: the device's first
// shop keeps its photos in "photos" under the application-support folder, every later
// shop in "photos/<shop id>". Safe to call from any thread.
class PhotoPaths
{
public:
    PhotoPaths() = delete;

    // The full path of the current photo folder; none until one was prepared and after
    // a failure to prepare one.
    static std::optional<QString> dir();

    // The folder that holds the photo folders of every shop of the device ("photos"
    // under the folder the current one was prepared in); none while dir() is none.
    static std::optional<QString> root();

    // Prepares "photos" under the application-support folder and makes it current.
    static std::optional<QString> init();

    // Prepares `relativeFolder` ("/" between parts, empty parts ignored) under the
    // application-support folder and makes it current; none when it cannot be made.
    // Throws std::invalid_argument, and forgets the current folder, for a part that
    // is not made of letters, digits and hyphens (such as ".." or a "\").
    static std::optional<QString> useShop(const QString &relativeFolder);

    // The same under `baseFolder`.
    static std::optional<QString> useShopIn(const QString &baseFolder, const QString &relativeFolder);

    // resolvePhotoPath(value, dir()).
    static std::optional<QString> resolve(const QString &value);
};

} // namespace korvi::data
