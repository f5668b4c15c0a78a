#include "features/import/import_controller.h"

#include "core/import/read_spreadsheet.h"
#include "core/import/spreadsheet_exceptions.h"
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

const std::runtime_error kCancelledRead("the names of the catalogue were not read");

void settle(const StatePromise &promise, ImportState state)
{
    promise->addResult(std::move(state));
    promise->finish();
}

void settleFailed(const StatePromise &promise, ImportFailure failure)
{
    settle(promise, ImportFailed{failure});
}

// The value of a finished future; rethrows its failure, or `cancelled` when it was
// cancelled without a value (its source went away).
template<class T, class E>
T valueOf(QFuture<T> future, E cancelled)
{
    future.waitForFinished();
    if (future.resultCount() == 0)
        throw cancelled;
    return future.result();
}

std::optional<ImportFailure> failureOfMapping(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const data::AiQuotaExceededException &) {
        return ImportFailure::quotaExceeded;
    } catch (const data::NotSignedInError &) {
        // The column mapping of a program without backend says the same.
        return ImportFailure::notSignedIn;
    } catch (const data::AiUnavailableException &) {
        return ImportFailure::offline;
    } catch (const data::AiBadResponseException &) {
        return ImportFailure::badAiResponse;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<ImportFailure> failureOfReading(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const LegacyXlsException &) {
        return ImportFailure::legacyXls;
    } catch (const UnsupportedFileException &) {
        return ImportFailure::unsupportedFile;
    } catch (const UnreadableFileException &) {
        return ImportFailure::unreadableFile;
    } catch (...) {
        return std::nullopt;
    }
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
    promise->start();
    QFuture<ImportState> future = promise->future();

    // Reading a workbook of thousands of rows takes more than a frame: on a worker, so
    // that the window keeps painting its busy state meanwhile.
    const QFuture<Spreadsheet> read = ui::onWorker([bytes, fileName] { return readSpreadsheet(bytes, fileName); });
    core::whenFinished(read, this, [this, promise](QFuture<Spreadsheet> done) {
        auto file = std::make_shared<Spreadsheet>();
        try {
            *file = valueOf(done, UnreadableFileException());
        } catch (...) {
            const std::optional<ImportFailure> failure = failureOfReading(std::current_exception());
            if (!failure) {
                promise->setException(std::current_exception());
                promise->finish();
                return;
            }
            settleFailed(promise, *failure);
            return;
        }
        mapColumns(promise, file);
    });
    return future;
}

void ImportController::mapColumns(std::shared_ptr<QPromise<ImportState>> promise, std::shared_ptr<Spreadsheet> file)
{
    if (file->totalRows() > maxRows) {
        settleFailed(promise, ImportFailure::tooManyRows);
        return;
    }

    auto fail = [promise](std::exception_ptr error) {
        promise->setException(error);
        promise->finish();
    };
    core::whenFinished(
        m_gateway.mapColumns(file->sampleForAi()), this, [this, promise, file, fail](QFuture<ImportMapping> answered) {
            ImportMapping mapping;
            try {
                mapping = valueOf(answered, data::AiUnavailableException());
            } catch (...) {
                const std::optional<ImportFailure> failure = failureOfMapping(std::current_exception());
                failure ? settleFailed(promise, *failure) : fail(std::current_exception());
                return;
            }
            // A sheet the file does not have: the first one, named as it is in the file.
            const Sheet *sheet = file->sheetNamed(mapping.sheetName);
            if (!sheet && !file->isEmpty()) {
                sheet = &file->sheets().first();
                mapping.sheetName = sheet->name();
            }
            if (!sheet) {
                settleFailed(promise, ImportFailure::unreadableFile);
                return;
            }
            std::shared_ptr<data::ImportRepository> repository = m_repository;
            core::whenFinished(
                repository->existingProductNames(), this,
                [this, promise, file, sheet, mapping, repository, fail](QFuture<QSet<QString>> products) {
                    core::whenFinished(
                        repository->existingCategoryNames(), this,
                        [promise, file, sheet, mapping, products, fail](QFuture<QSet<QString>> categories) {
                            try {
                                const ImportPlan plan
                                    = buildImportPlan(valueOf(categories, kCancelledRead),
                                                      valueOf(products, kCancelledRead), *sheet, mapping);
                                if (plan.isEmpty())
                                    settleFailed(promise, ImportFailure::emptyResult);
                                else
                                    settle(promise, ImportReady{plan});
                            } catch (const MissingNameColumnException &) {
                                settleFailed(promise, ImportFailure::noNameColumn);
                            } catch (...) {
                                fail(std::current_exception());
                            }
                        });
                });
        });
}

QFuture<data::ImportResult> ImportController::confirm(const ImportPlan &plan, data::DuplicateStrategy strategy,
                                                      const QSet<QString> &keptAttributeNames)
{
    return m_repository->apply(plan, keptAttributeNames, strategy, m_userId);
}

} // namespace korvi::importing
