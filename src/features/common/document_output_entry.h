#pragma once

#include "core/document/document_output.h"

#include <functional>
#include <memory>

class QWidget;

namespace korvi::app {
class AppContainer;
}

namespace korvi::common {

// Makes the output through which a screen prints and shares, over the window of `from`.
using DocumentOutputFactory = std::function<std::shared_ptr<core::document::DocumentOutput>(QWidget *from)>;

// Where the screens that the router builds print and share their documents: the
// desktop's print and save dialogs over the window of `from`, unless another factory
// was set for this container (tests record the documents instead).
std::shared_ptr<core::document::DocumentOutput> documentOutputFor(app::AppContainer &container, QWidget *from);

// Replaces the desktop's dialogs for every screen of `container`; an empty factory
// brings them back.
void setDocumentOutputFactory(app::AppContainer &container, DocumentOutputFactory factory);

} // namespace korvi::common
