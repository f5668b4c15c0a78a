/*
 * Keeps one replaceable output factory per container and builds document outputs through it. The
 * factory lives in a process entry that is created empty on first use, so the desktop output is
 * the default until `setDocumentOutputFactory` sets something else.
 */
#include "features/common/document_output_entry.h"

#include "runtime/container/app_container.h"
#include "ui/documents/desktop_document_output.h"

#include <QWidget>

namespace korvi::common {

namespace {

// Wrapped in a struct so the container can hold it as a keyed entry.
struct DocumentOutputChoice
{
    DocumentOutputFactory factory;
};

DocumentOutputChoice &choiceOf(app::AppContainer &container)
{
    return container.processEntry<DocumentOutputChoice>(
        [](app::AppContainer &) { return std::make_unique<DocumentOutputChoice>(); });
}

} // namespace

std::shared_ptr<core::document::DocumentOutput> documentOutputFor(app::AppContainer &container, QWidget *from)
{
    // An empty `std::function` tests false, so a cleared factory falls through to the desktop
    // output.
    if (const DocumentOutputFactory &factory = choiceOf(container).factory)
        return factory(from);
    // A null `from` gives the desktop output no parent window.
    return std::make_shared<ui::DesktopDocumentOutput>(from ? from->window() : nullptr);
}

void setDocumentOutputFactory(app::AppContainer &container, DocumentOutputFactory factory)
{
    choiceOf(container).factory = std::move(factory);
}

} // namespace korvi::common
