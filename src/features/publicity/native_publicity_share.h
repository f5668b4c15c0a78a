#pragma once

#include "features/publicity/publicity_share.h"

#include <QDateTime>

namespace korvi::publicity {

// The desktop's PublicityShare: the open and save dialogs of the system, the picture
// work and the file copies on a worker.
class NativePublicityShare final : public PublicityShare
{
public:
    QFuture<std::optional<QString>> pickPhoto() override;
    QFuture<std::optional<QString>> savePhoto(const QString &path, const QString &title) override;

    // What pickPhoto does with the chosen file: preparePublicityPhoto on a worker. The
    // future ends with the written path or with the very exception thrown, so that a
    // picture too large, damaged or no picture at all keeps its code for the screen.
    static QFuture<std::optional<QString>> prepare(const QString &source, const QString &folder, const QDateTime &now);
};

} // namespace korvi::publicity
