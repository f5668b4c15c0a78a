#pragma once

#include "core/document/document_output.h"
#include "core/export/export_outcome.h"

#include <QDateTime>
#include <QString>

namespace korvi::core::exporting {

// Asks where to save through the save dialog of `output`, titled `title` with
// `suggestedFileName` proposed, then writes `content` there as UTF-8, replacing any
// previous file whole. Throws std::runtime_error when the file cannot be written; the
// file it would have replaced is then left as it was.
ExportOutcome exportTextFile(document::DocumentOutput &output, const QString &content,
                             const QString &suggestedFileName, const QString &title);

// exportTextFile of a CSV text under the title "Enregistrer l'export". It saves; it
// does not open the sharing.
ExportOutcome shareCsvFile(document::DocumentOutput &output, const QString &csv, const QString &suggestedFileName);

// Writes `content` as UTF-8 to `path` beside the file it replaces, then puts it in its
// place, so that a failed write (a full disk, a folder without rights) never leaves a
// half-written file nor destroys the previous one. Throws std::runtime_error, without
// opening anything when `path` is a shop database file (isShopDatabaseFile).
void writeTextFile(const QString &path, const QString &content);

// "Export impossible": what the movements journal and the revenue-by-product screen
// show when an export failed.
QString exportFailedMessage();

// "20260305-0907": the local time of `moment` as export file names carry it.
QString exportStamp(const QDateTime &moment);

} // namespace korvi::core::exporting
