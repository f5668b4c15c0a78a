/*
 * Runs catalogue actions that span a sheet or dialog and then a repository call, each returning a
 * future that ends when the whole action is over. Outcome wraps a shared QPromise that is copied
 * into each continuation, so whichever step ends the action finishes it, with a value or the
 * repository's exception. Interface steps are bound to the calling widget, while repository calls
 * are followed from the application object, so the future still ends if that widget is gone.
 * Category management first asks for an action, then edits or deletes after a confirmation; an
 * edit ends with false and a completed delete with true.
 */
#include "features/products/catalogue/catalogue_actions.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/live/future_result.h"
#include "core/live/when_finished.h"
#include "features/common/scan/barcode_scanner_screen.h"
#include "features/products/categories/category_action_sheet.h"
#include "features/products/categories/category_editor_sheet.h"
#include "features/products/catalogue/window_page.h"
#include "l10n/app_localizations.h"
#include "ui/confirm_dialog.h"
#include "ui/snack_bar.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <memory>

namespace korvi::products {

using namespace Qt::StringLiterals;

namespace {

// The end of an operation: its promise, finished once with a value or a failure. A
// promise dropped unfinished (the screen closed before the next step) ends cancelled.
template<class T>
class Outcome
{
public:
    // The promise is started at once, so the future runs until one step finishes or fails it.
    Outcome()
        : m_promise(std::make_shared<QPromise<T>>())
    {
        m_promise->start();
    }

    QFuture<T> future() const { return m_promise->future(); }

    template<class... V>
    void finish(V &&...value) const
    {
        // With no value, as for Outcome<void>, the promise only finishes.
        if constexpr (sizeof...(V) > 0)
            m_promise->addResult(std::forward<V>(value)...);
        m_promise->finish();
    }
    // The stored exception is rethrown to whoever reads the future's result.
    void fail(std::exception_ptr error) const
    {
        m_promise->setException(error);
        m_promise->finish();
    }

    // Passes the end of a repository call on: done with `value`, or its failure. The
    // call is followed from the application object, so that it ends the operation
    // even when the screen closed meanwhile; `repository` is kept until it ends.
    template<class R, class... V>
    void follow(std::shared_ptr<void> repository, const QFuture<R> &call, V... value) const
    {
        // The copy shares the same promise, so ending it inside the callback ends the caller's
        // future.
        Outcome self = *this;
        // Capturing repository holds the shared pointer until the call has ended.
        core::whenFinished(call, QCoreApplication::instance(), [self, repository, value...](QFuture<R> done) {
            if (const std::exception_ptr error = core::exceptionOf(done)) {
                self.fail(error);
                return;
            }
            // The preset value becomes the result; for example follow(categories, edit, false)
            // ends an Outcome<bool> with false.
            self.finish(value...);
        });
    }

private:
    std::shared_ptr<QPromise<T>> m_promise;
};

} // namespace

QFuture<void> scanCatalogueProduct(QWidget *context, app::AppContainer &container, app::Router &router)
{
    // The outcome has no value and only signals that the scanner page has closed.
    Outcome<void> outcome;
    auto products = container.productsRepositoryProvider();
    auto *scanner = new common::BarcodeScannerScreen(*products, container.activeProductsProvider());
    auto *page = new WindowPage(scanner, context);
    // Guarded pointers go null if the screen or router is destroyed while the scanner is open.
    QPointer<QWidget> screen(context);
    QPointer<app::Router> navigator(&router);
    // The page is the context, so the connection ends with it.
    QObject::connect(scanner, &common::BarcodeScannerScreen::finished, page,
                     [outcome, page, scanner, products, screen, navigator] {
                         // The result is copied before the page is scheduled for deletion.
                         const std::optional<data::Product> product = scanner->result().product;
                         page->hide();
                         // deleteLater, not delete, because this runs inside a signal from the
                         // scanner shown on that page.
                         page->deleteLater();
                         // A scanned product opens its editor, for example "/products/edit/"
                         // followed by its id, but only while screen and router both still exist.
                         if (product && screen && navigator)
                             navigator->push(u"/products/edit/"_s + product->id);
                         // The outcome ends whether or not a product was found.
                         outcome.finish();
                     });
    return outcome.future();
}

QFuture<void> addCatalogueCategory(QWidget *context, app::AppContainer &container)
{
    Outcome<void> outcome;
    // The editor's answer is followed on context, so nothing continues once that widget is gone.
    core::whenFinished(showCategoryEditor(context), context,
                       [outcome, &container](QFuture<std::optional<CategoryEditorResult>> done) {
                           const std::optional<CategoryEditorResult> result = done.result();
                           if (!result) {
                               // A dismissed editor ends the action without any repository call.
                               outcome.finish();
                               return;
                           }
                           auto categories = container.categoriesRepositoryProvider();
                           // The outcome ends when create ends, or fails with its exception.
                           outcome.follow(categories, categories->create(result->name, result->icon));
                       });
    return outcome.future();
}

namespace {

void editCategory(QWidget *context, app::AppContainer &container, const data::Category &category,
                  const Outcome<bool> &outcome)
{
    core::whenFinished(showCategoryEditor(context, category.name, category.icon, true), context,
                       [outcome, &container, id = category.id](QFuture<std::optional<CategoryEditorResult>> done) {
                           const std::optional<CategoryEditorResult> result = done.result();
                           if (!result) {
                               // A dismissed editor ends with false and makes no write.
                               outcome.finish(false);
                               return;
                           }
                           auto categories = container.categoriesRepositoryProvider();
                           // A successful edit also ends with false; only a delete ends with true.
                           outcome.follow(categories, categories->edit(id, result->name, result->icon), false);
                       });
}

void deleteCategory(QWidget *context, app::AppContainer &container, const data::Category &category,
                    const Outcome<bool> &outcome)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The confirmation is marked destructive, and its future yields whether the user confirmed.
    const QFuture<bool> answer =
        ui::ConfirmDialog::ask(context, {.title = texts.categoryDeleteTitle(),
                                         .message = texts.categoryDeleteConfirm(category.name),
                                         .confirmLabel = texts.categoryDeleteAction(),
                                         .destructive = true});
    // The widget pointer is kept guarded because the delete is followed from the application
    // object and may end after the screen has closed.
    QPointer<QWidget> screen(context);
    core::whenFinished(answer, context, [outcome, &container, screen, id = category.id](QFuture<bool> done) {
        // Declining ends with false and makes no write.
        if (!done.result()) {
            outcome.finish(false);
            return;
        }
        auto categories = container.categoriesRepositoryProvider();
        // The repository is captured so it is held until softDelete ends.
        core::whenFinished(categories->softDelete(id), QCoreApplication::instance(),
                           [outcome, categories, screen](QFuture<void> deleted) {
                               if (const std::exception_ptr error = core::exceptionOf(deleted)) {
                                   outcome.fail(error);
                                   return;
                               }
                               // The confirmation message appears only if the screen still exists.
                               if (screen)
                                   ui::SnackBar::showMessage(screen, l10n::AppLocalizations::of().categoryDeleted());
                               // Only this path, a completed delete, ends the action with true.
                               outcome.finish(true);
                           });
    });
}

} // namespace

QFuture<bool> manageCatalogueCategory(QWidget *context, app::AppContainer &container, const data::Category &category)
{
    Outcome<bool> outcome;
    core::whenFinished(pickCategoryAction(context), context,
                       [outcome, context, &container, category](QFuture<std::optional<CategoryAction>> done) {
                           const std::optional<CategoryAction> action = done.result();
                           // A dismissed action sheet ends with false.
                           if (!action)
                               outcome.finish(false);
                           else if (*action == CategoryAction::edit)
                               editCategory(context, container, category, outcome);
                           else
                               deleteCategory(context, container, category, outcome);
                       });
    // The future ends after the chosen branch has finished the shared outcome.
    return outcome.future();
}

} // namespace korvi::products
