#pragma once

#include <QString>

namespace korvi::importing {

// Why an analysis gave no plan to preview; each has its French message.
enum class ImportFailure {
    offline,
    notSignedIn,
    cloudNotConfigured, // no backend on this computer
    quotaExceeded,
    legacyXls,
    unsupportedFile,
    unreadableFile,
    noNameColumn,
    tooManyRows,
    emptyResult,
    badAiResponse,
};

// What the import screen tells the user for `failure`.
QString importFailureMessage(ImportFailure failure);

} // namespace korvi::importing
