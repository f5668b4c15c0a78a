#pragma once

#include <QFuture>
#include <QString>
#include <memory>
#include <optional>

namespace korvi::app {
class AppContainer;
}

namespace korvi::publicity {

// Picks and saves the pictures of the promotion screen.
class PublicityShare
{
public:
    virtual ~PublicityShare() = default;

    // The path of a JPEG prepared for a chat (publicityJpeg) in the temporary folder, or
    // none when the user cancelled. Fails when the picture cannot be read.
    virtual QFuture<std::optional<QString>> pickPhoto() = 0;
    // Offers to save a copy of the picture at `path`; the path chosen, or none when the
    // user cancelled. Fails when the copy cannot be written.
    virtual QFuture<std::optional<QString>> savePhoto(const QString &path, const QString &title) = 0;
};

// The program's PublicityShare: the desktop's (NativePublicityShare) unless one was set.
PublicityShare &publicityShareProvider(app::AppContainer &container);
// Puts `share` in place of the desktop's (tests).
void setPublicityShare(app::AppContainer &container, std::shared_ptr<PublicityShare> share);

} // namespace korvi::publicity
