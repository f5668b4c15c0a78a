/*
 * Defines the logging category for document actions and turns an action that throws into a logged
 * Failed result.
 */
#include "core/document/document_output.h"

#include <QLoggingCategory>

#include <exception>

namespace korvi::core::document {

namespace {

Q_LOGGING_CATEGORY(lcDocument, "korvi.document")

} // namespace

DocumentOutput::~DocumentOutput() = default;

OutputResult runOutputAction(const char *what, const std::function<bool()> &action)
{
    try {
        return action() ? OutputResult::Done : OutputResult::Cancelled;
    } catch (const std::exception &error) {
        // A std::exception keeps its message in the log; any other thrown type is logged without
        // one.
        qCWarning(lcDocument) << what << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcDocument) << what << "failed";
    }
    return OutputResult::Failed;
}

} // namespace korvi::core::document
