/*
 * Runs an import analysis as a chain of asynchronous steps that settle one shared QPromise. The
 * file is read on a worker and its row count checked, then the gateway is asked for a column
 * mapping, then the existing product and category names are read, and finally the plan is built.
 * Each whenFinished continuation has this controller as context and holds the promise by shared
 * pointer, so the promise lives until some step settles it. Known exceptions become ImportFailed
 * states through failureOfReading and failureOfMapping; any other exception is set on the promise.
 * confirm hands the plan to the repository with the stored user id.
 */
#include "features/import/import_controller.h"

#include "core/import/read_spreadsheet.h"
#include "core/import/spreadsheet_exceptions.h"
#include "core/error/error_of.h"
#include "core/live/future_result.h"
#include "core/live/when_finished.h"
#include "data/account/not_signed_in_error.h"
#include "data/ai/ai_exceptions.h"
#include "data/ai/ai_gateway.h"
#include "data/repositories/import/import_repository.h"
#include "ui/on_worker.h"

#include <QPromise>

namespace korvi::importing {

namespace {

using namespace core::importing;

using StatePromise = std::shared_ptr<QPromise<ImportState>>;

// The fallback error given to errorOf for both name reads.
const std::runtime_error kCancelledRead("the names of the catalogue were not read");

// Adds the state as the future's single result and finishes the promise. Every caller returns
// right after settling, so no promise is settled twice.
void settle(const StatePromise &promise, ImportState state)
{
    promise->addResult(std::move(state));
    promise->finish();
}

void settleFailed(const StatePromise &promise, ImportFailure failure)
{
    settle(promise, ImportFailed{failure});
}

// The future fails with this exception, and whoever reads its result gets it rethrown.
void settleError(const StatePromise &promise, std::exception_ptr error)
{
    promise->setException(std::move(error));
    promise->finish();
}

// Checks run in this order and the first match wins, so an exception matching several types maps
// by the earliest check.
std::optional<ImportFailure> failureOfMapping(const std::exception_ptr &error)
{
    if (core::errorAs<data::AiQuotaExceededException>(error))
        return ImportFailure::quotaExceeded;
    // Before the session: without a backend, signing in would not help.
    if (core::errorAs<data::AiNotConfiguredException>(error))
        return ImportFailure::cloudNotConfigured;
    if (core::errorAs<data::NotSignedInError>(error))
        return ImportFailure::notSignedIn;
    if (core::errorAs<data::AiUnavailableException>(error))
        return ImportFailure::offline;
    if (core::errorAs<data::AiBadResponseException>(error))
        return ImportFailure::badAiResponse;
    return std::nullopt;
}

// An exception matching none of these gives nullopt, and the caller then fails the future with the
// exception itself.
std::optional<ImportFailure> failureOfReading(const std::exception_ptr &error)
{
    if (core::errorAs<LegacyXlsException>(error))
        return ImportFailure::legacyXls;
    if (core::errorAs<UnsupportedFileException>(error))
        return ImportFailure::unsupportedFile;
    if (core::errorAs<UnreadableFileException>(error))
        return ImportFailure::unreadableFile;
    return std::nullopt;
}

} // namespace

ImportController::ImportController(data::AiGateway &gateway, std::shared_ptr<data::ImportRepository> repository,
                                   QString userId, QObject *parent)
    : QObject(parent)
    , m_gateway(gateway)
    , m_repository(std::move(repository))
    , m_userId(std::move(userId))
{
}

QFuture<ImportState> ImportController::analyze(const QByteArray &bytes, const QString &fileName)
{
    auto promise = std::make_shared<QPromise<ImportState>>();
    // The promise is started at once, so the returned future reads as running while the worker
    // reads the file.
    promise->start();
    QFuture<ImportState> future = promise->future();

    // Reading a workbook of thousands of rows takes more than a frame: on a worker, so
    // that the window keeps painting its busy state meanwhile.
    const QFuture<Spreadsheet> read = ui::onWorker([bytes, fileName] { return readSpreadsheet(bytes, fileName); });
    core::whenFinished(read, this, [this, promise](QFuture<Spreadsheet> done) {
        if (const std::exception_ptr error = core::errorOf(done, UnreadableFileException())) {
            const std::optional<ImportFailure> failure = failureOfReading(error);
            // A known read failure becomes an ImportFailed state; anything else fails the future.
            failure ? settleFailed(promise, *failure) : settleError(promise, error);
            return;
        }
        // The spreadsheet is moved into a shared pointer because the nested continuations keep a
        // raw Sheet pointer into it, which must stay valid until the plan is built.
        mapColumns(promise, std::make_shared<Spreadsheet>(done.result()));
    });
    return future;
}

void ImportController::mapColumns(std::shared_ptr<QPromise<ImportState>> promise, std::shared_ptr<Spreadsheet> file)
{
    // The row limit is checked before the gateway call, so an oversized file is never sent: 5001
    // rows settles tooManyRows at once.
    if (file->totalRows() > maxRows) {
        settleFailed(promise, ImportFailure::tooManyRows);
        return;
    }

    core::whenFinished(
        m_gateway.mapColumns(file->sampleForAi()), this, [this, promise, file](QFuture<ImportMapping> answered) {
            if (const std::exception_ptr error = core::errorOf(answered, data::AiUnavailableException())) {
                const std::optional<ImportFailure> failure = failureOfMapping(error);
                failure ? settleFailed(promise, *failure) : settleError(promise, error);
                return;
            }
            ImportMapping mapping = answered.result();
            // A sheet the file does not have: the first one, named as it is in the file.
            const Sheet *sheet = file->sheetNamed(mapping.sheetName);
            if (!sheet && !file->isEmpty()) {
                sheet = &file->sheets().first();
                mapping.sheetName = sheet->name();
            }
            // Only an empty file reaches this point with no sheet, and it settles as
            // unreadableFile.
            if (!sheet) {
                settleFailed(promise, ImportFailure::unreadableFile);
                return;
            }
            // A local copy of the shared pointer is captured, so the repository outlives both name
            // reads even if m_repository is reassigned.
            std::shared_ptr<data::ImportRepository> repository = m_repository;
            core::whenFinished(
                repository->existingProductNames(), this,
                [this, promise, file, sheet, mapping, repository](QFuture<QSet<QString>> products) {
                    // Categories are read only after the product names finish, so the two reads
                    // run one after the other.
                    core::whenFinished(
                        repository->existingCategoryNames(), this,
                        [promise, file, sheet, mapping, products](QFuture<QSet<QString>> categories) {
                            // Categories are checked before products, and the first error found
                            // fails the future.
                            for (const std::exception_ptr &error :
                                 {core::errorOf(categories, kCancelledRead), core::errorOf(products, kCancelledRead)}) {
                                if (error) {
                                    settleError(promise, error);
                                    return;
                                }
                            }
                            // The plan refuses a sheet without a name column by throwing: an
                            // answer of the import, not a failure, so it becomes a state here.
                            try {
                                const ImportPlan plan
                                    = buildImportPlan(categories.result(), products.result(), *sheet, mapping);
                                // A plan with nothing to import settles as emptyResult rather than
                                // as a ready plan.
                                if (plan.isEmpty())
                                    settleFailed(promise, ImportFailure::emptyResult);
                                else
                                    settle(promise, ImportReady{plan});
                            } catch (const MissingNameColumnException &) {
                                settleFailed(promise, ImportFailure::noNameColumn);
                            } catch (...) {
                                // Any other exception from building the plan fails the future.
                                settleError(promise, std::current_exception());
                            }
                        });
                });
        });
}

QFuture<data::ImportResult> ImportController::confirm(const ImportPlan &plan, data::DuplicateStrategy strategy,
                                                      const QSet<QString> &keptAttributeNames)
{
    // The repository takes keptAttributeNames before strategy, the reverse of confirm's parameter
    // order.
    return m_repository->apply(plan, keptAttributeNames, strategy, m_userId);
}

} // namespace korvi::importing
