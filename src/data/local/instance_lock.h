#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace korvi::data {

// Keeps a second copy of the program from running on the same home folder, where both
// would write the same shop files. Takes the lock file "korvi.lock" in `folder` (the
// application-support folder when empty), created with the folder when missing, and
// holds it while the returned object lives. A lock left by a copy that is no longer
// running is taken over. Throws core::StateError with ErrorCode::alreadyRunning when
// another running copy holds it (l10n::userMessage gives the French text), and
// std::runtime_error when the folder cannot be written.
std::unique_ptr<QLockFile> acquireInstanceLock(const QString &folder = {});

} // namespace korvi::data
