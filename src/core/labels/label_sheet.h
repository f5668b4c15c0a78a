#pragma once

#include "core/document/document.h"
#include "core/document/document_output.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <optional>

namespace korvi::core::labels {

// The faces the labels print in: Plus Jakarta Sans, regular and extra-bold.
struct LabelTheme
{
    QString regularFamily;
    QString boldFamily;
};

// The theme from the two font files; none when either cannot be loaded.
std::optional<LabelTheme> loadLabelTheme(const QString &regularPath, const QString &boldPath);
// The same from the bundled faces.
std::optional<LabelTheme> loadLabelTheme();

// A label font of `size` points: the theme's face, or without a theme the PDF's usual
// Helvetica stand-in.
QFont labelFont(const std::optional<LabelTheme> &theme, qreal size, bool bold);

// One product label, 150 pt wide: the QR symbol of `code`, the name on at most two
// lines and the code in clear, in a thin rounded frame.
document::BlockPtr buildLabel(const QString &code, const QString &name, const std::optional<LabelTheme> &theme);

// The A4 sheet of `copies` identical labels (1 when `copies` is below 1), three
// across, in rows from the top of each page. Throws when the code cannot be a QR
// symbol (empty or too long).
document::Document buildLabelsDocument(const QString &code, int copies, const QString &name,
                                       const std::optional<LabelTheme> &theme);

// The PDF of that sheet in the bundled faces. Reads no storage.
QByteArray buildLabelsPdf(const QString &code, int copies, const QString &name);

// "etiquettes_KV-1A2B3C4D.pdf": only letters, digits, ".", "_" and "-" of the code are
// kept, since a code comes from typing, a scanner or an imported file.
QString labelsFileName(const QString &code);

// "Impression impossible. Réessaie.": what the screen shows when printing or sharing
// labels failed.
QString labelsFailedMessage();

// Builds the sheet and prints it, or hands its PDF to the sharing under
// labelsFileName. Failures are logged and reported as Failed, never thrown.
document::OutputResult printLabels(document::DocumentOutput &output, const QString &code, int copies,
                                   const QString &name);
document::OutputResult shareLabels(document::DocumentOutput &output, const QString &code, int copies,
                                   const QString &name);

} // namespace korvi::core::labels
