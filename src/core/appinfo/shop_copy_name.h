#pragma once

#include <QDateTime>
#include <QString>

namespace korvi::core {

// The name of a copy of the shop file `shopFileName` (a name, no folder) saved beside it
// at `localTime`: "pallimora copie du 2024-06-15 10h30.sqlite" for "pallimora.sqlite";
// from the second attempt on (when that name is taken) " (2)", " (3)", ... before the
// extension. Holds no character that Windows refuses in a file name.
QString shopCopyFileName(const QString &shopFileName, const QDateTime &localTime, int attempt = 1);

} // namespace korvi::core
