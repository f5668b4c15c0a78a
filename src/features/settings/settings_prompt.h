#pragma once

#include <QFuture>
#include <QString>
#include <optional>

class QWidget;

namespace korvi::settings {

// What a settings value is typed with.
enum class PromptInput { text, phone, digits, decimal };

// Opens the one-field dialog that edits a setting over the window of `parent`: the row's
// title, the field focused and filled with `initialText`, "Annuler" and "Enregistrer"
// (Enter too). `digits` lets only digits in; `decimal` digits, one comma or point, spaces
// and "%"; `phone` digits, spaces and "+". The future gives the trimmed text, which may
// be empty, or none when the dialog was cancelled.
QFuture<std::optional<QString>> promptSetting(QWidget *parent, const QString &title, const QString &initialText,
                                              PromptInput input = PromptInput::text);

} // namespace korvi::settings
