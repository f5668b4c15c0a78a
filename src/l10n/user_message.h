#pragma once

#include <QString>
#include <exception>

namespace korvi::l10n {

class AppLocalizations;

// The French text a screen shows for a failure: the text of its error code when it
// carries one (core::CodedError), a plain French sentence otherwise. Never the
// exception's own message, which is written for developers. A null pointer gives the
// plain sentence too.
QString userMessage(std::exception_ptr error, const AppLocalizations &texts);
QString userMessage(std::exception_ptr error);
QString userMessage(const std::exception &error);
// The text of a picture refused as unusable (too many pixels, damaged, or no picture at
// all), which tells the user what to do; `otherwise` for any other failure.
QString pictureRefusalOr(std::exception_ptr error, const QString &otherwise);

} // namespace korvi::l10n
