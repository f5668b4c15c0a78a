#pragma once

#include "features/publicity/publicity_share.h"

namespace korvi::publicity {

// The desktop's PublicityShare: the open and save dialogs of the system, the picture
// work and the file copies on a worker.
class NativePublicityShare final : public PublicityShare
{
public:
    QFuture<std::optional<QString>> pickPhoto() override;
    QFuture<std::optional<QString>> savePhoto(const QString &path, const QString &title) override;
};

} // namespace korvi::publicity
