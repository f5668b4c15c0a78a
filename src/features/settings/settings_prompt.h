#pragma once

#include <QFuture>
#include <QString>
#include <optional>

class QWidget;

namespace korvi::settings {

// What a settings value is typed with.
enum class PromptInput { text, phone, optionalAmount, quantity, decimal };

// Opens the one-field dialog that edits a setting over the window of `parent`: the row's
// title, the field focused and filled with `initialText`, "Annuler" and "Enregistrer"
// (Enter too). `optionalAmount` takes a whole amount or a blank text and `quantity` a
// whole number of units, as every amount and quantity box reads them: another text is
// refused with its message under the field and cannot be saved. `decimal` lets in
// digits, one comma or point, spaces and "%"; `phone` digits, spaces and "+". The future
// gives the trimmed text, which may be empty, or none when the dialog was cancelled.
QFuture<std::optional<QString>> promptSetting(QWidget *parent, const QString &title, const QString &initialText,
                                              PromptInput input = PromptInput::text);

} // namespace korvi::settings
