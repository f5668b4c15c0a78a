/*
 * Drives the product import screen as a stack of views chosen from the flow's own state. A file
 * comes from the picker, is analysed by a fresh ImportController into a plan or a named failure,
 * then is previewed, and is imported with the duplicate choice and kept characteristic names.
 * After each change of state, render() picks the one view that matches. The pick, busy and error
 * views are built once. The preview and result views are built for one plan or result and are
 * thrown away when left.
 */
#include "features/import/import_flow.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/live/when_finished.h"
#include "data/ai/ai_gateway.h"
#include "features/import/import_controller.h"
#include "features/import/import_preview_view.h"
#include "features/import/import_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/loading_state.h"
#include "ui/screen_action.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::importing {

using namespace Qt::StringLiterals;

namespace {

QWidget *busyView(const QString &text, const QString &name)
{
    auto *view = new ui::LoadingState(text);
    view->setObjectName(name);
    return view;
}

// A step cut short without a value (its source went away) fails like any other.
template<class T>
QFuture<T> cutShortIsFailure(QFuture<T> future, const char *step)
{
    // Cancellation is turned into an exception, so the failure callback of the action receives it,
    // with a message such as "the analysis was cut short", instead of the step ending with no
    // value.
    return future.onCanceled([step]() -> T { throw std::runtime_error(std::string(step) + " was cut short"); });
}

} // namespace

ImportFlow::ImportFlow(app::AppContainer &container, app::Router &router, ImportFilePicker picker, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_picker(std::move(picker))
    , m_views(new QStackedLayout(this))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"import-flow"_s);
    // The four fixed views are added to the stack once; the preview and the done view are added in
    // render() when needed.
    m_pick = pickView();
    m_analysingView = busyView(texts.importAnalysing(), u"import-analysing"_s);
    m_importingView = busyView(texts.importImporting(), u"import-importing"_s);
    m_error = errorView();
    for (QWidget *view : {m_pick, m_analysingView, m_importingView, m_error})
        m_views->addWidget(view);
    // None of the flags or optionals are set yet, so this shows the pick view.
    render();
}

ImportFlow::~ImportFlow() = default;

QWidget *ImportFlow::pickView()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(internal::bodyLine(texts.importPickIntro(), u"import-pick-intro"_s));
    QLabel *notice = internal::bodyLine(texts.importPickSampleNotice(), u"import-pick-sample"_s);
    ui::AppText::po(500, 12, ui::colors::mutedGrey).applyTo(notice);
    column->addWidget(notice);
    auto *card = new ui::AppCard(body, 20);
    card->setObjectName(u"import-pick-card"_s);

    // Clicking runs chooseFile(), which does nothing while analysing or importing.
    QPushButton *choose = internal::actionButton(texts.importChooseFile(), ui::buttonKind::primary, u"import-choose-file"_s);
    connect(choose, &QPushButton::clicked, this, &ImportFlow::chooseFile);

    return internal::viewOf(u"import-pick"_s, {card, choose});
}

QWidget *ImportFlow::errorView()
{
    auto *notice = internal::redNotice({}, u"import-error-notice"_s);
    // redNotice names its label after the notice's name plus "-text", which is how this lookup
    // finds it; render() writes each error message into that label.
    m_errorText = notice->findChild<QLabel *>(u"import-error-notice-text"_s);
    QPushButton *retry = internal::actionButton(l10n::AppLocalizations::of().errorStateRetry(), ui::buttonKind::primary,
                                                u"import-retry"_s);
    connect(retry, &QPushButton::clicked, this, &ImportFlow::reset);
    return internal::viewOf(u"import-error"_s, {notice, retry});
}

QWidget *ImportFlow::doneView(const data::ImportResult &result)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *body = new QWidget;
    auto *lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    auto addLine = [lines](const QString &text, const QString &name) {
        auto *label = new QLabel(text);
        label->setObjectName(name);
        ui::AppText::po(600, 15).applyTo(label);
        lines->addWidget(label);
    };
    // The created count is always shown, even when it is zero. The other lines appear only when
    // their count is above zero. For example, 12 created, 0 updated and 2 categories gives two
    // lines.
    addLine(texts.importSuccessCreated(result.productsCreated), u"import-done-created"_s);
    if (result.productsUpdated > 0)
        addLine(texts.importSuccessUpdated(result.productsUpdated), u"import-done-updated"_s);
    if (result.categoriesCreated > 0)
        addLine(texts.importSuccessCategories(result.categoriesCreated), u"import-done-categories"_s);
    auto *card = new ui::AppCard(body, 20);
    card->setObjectName(u"import-done-card"_s);

    auto *title = new QLabel(texts.importDoneTitle());
    title->setObjectName(u"import-done-title"_s);
    ui::AppText::po(700, 20).applyTo(title);
    QPushButton *see = internal::actionButton(texts.importSeeProducts(), ui::buttonKind::primary, u"import-see-products"_s);
    connect(see, &QPushButton::clicked, this, &ImportFlow::seeProducts);

    return internal::viewOf(u"import-done"_s, {title, card, see});
}

ImportController *ImportFlow::newController()
{
    // Each controller carries the signed-in user's id, or an empty string when no one is signed
    // in. The flow is its parent, and each run schedules its deletion when the run stops being
    // busy.
    const app::AuthState auth = m_container.authControllerProvider().state();
    return new ImportController(m_container.aiGatewayProvider(), m_container.importRepositoryProvider(),
                                auth.user ? auth.user->id : QString(), this);
}

void ImportFlow::chooseFile()
{
    if (m_analysing || m_importing)
        return;
    // Without a picker this acts like a cancelled dialog. A cancelled dialog leaves every state
    // and view as they were.
    const std::optional<PickedFile> file = m_picker ? m_picker(this) : std::nullopt;
    if (!file)
        return;
    // A file with no bytes, as the dialog gives when the file cannot be opened, is reported as
    // unreadable without starting an analysis.
    if (file->bytes.isEmpty()) {
        showError(ImportFailure::unreadableFile, importFailureMessage(ImportFailure::unreadableFile));
        return;
    }
    analyse(*file);
}

void ImportFlow::analyse(const PickedFile &file)
{
    // The previous plan and error are cleared so that, once the analysing flag falls, render()
    // shows the new outcome rather than stale data.
    m_analysing = true;
    m_failure.reset();
    m_errorMessage.reset();
    m_plan.reset();
    render();
    ImportController *controller = newController();
    ui::runAction(this, cutShortIsFailure(controller->analyze(file.bytes, file.name), "the analysis"),
                  [this](const ImportState &state) {
                      if (const auto *ready = std::get_if<ImportReady>(&state)) {
                          m_plan = ready->plan;
                          const QStringList names = ready->plan.attributeNames();
                          // Every characteristic of a new plan starts as kept; the preview's check
                          // boxes then remove names through setKept().
                          m_kept = QSet<QString>(names.begin(), names.end());
                      } else {
                          const ImportFailure failure = std::get<ImportFailed>(state).failure;
                          // A named failure shows its own localized text. Errors that reach the
                          // failed callback show their text with no ImportFailure set.
                          showError(failure, importFailureMessage(failure));
                          return;
                      }
                      render();
                  },
                  {.busy =
                       [this, controller](bool busy) {
                           if (busy)
                               return;
                           // The controller is released with deleteLater, so it is not destroyed
                           // while it is still inside its own callback.
                           controller->deleteLater();
                           m_analysing = false;
                       },
                   .failed = [this](const QString &text) { showError(std::nullopt, text); }});
}

void ImportFlow::setDuplicateChoice(DuplicateStrategyChoice choice)
{
    m_choice = choice;
    // The stored choice is sent to confirm() and given to any preview built later; a preview that
    // already exists is updated in place.
    if (m_preview)
        m_preview->setChoice(choice);
}

void ImportFlow::setKept(const QString &name, bool kept)
{
    // m_kept holds the names sent to confirm(). The preview's check boxes keep their own checked
    // state and are not redrawn from this set.
    QSet<QString> names = m_kept;
    if (kept)
        names.insert(name);
    else
        names.remove(name);
    m_kept = names;
}

void ImportFlow::confirm()
{
    // A confirm needs a plan and no running step, so a second click while the busy view is up
    // starts nothing.
    if (!m_plan || m_analysing || m_importing)
        return;
    m_importing = true;
    render();
    ImportController *controller = newController();
    ui::runAction(this, cutShortIsFailure(controller->confirm(*m_plan, m_choice, m_kept), "the import"),
                  [this](const data::ImportResult &result) {
                      m_result = result;
                      render();
                  },
                  {.busy =
                       [this, controller](bool busy) {
                           if (busy)
                               return;
                           controller->deleteLater();
                           m_importing = false;
                           // The plan is dropped once the import stops, so the flow shows the
                           // result on success or the error on failure, never the old preview.
                           m_plan.reset();
                       },
                   .failed = [this](const QString &text) { showError(std::nullopt, text); }});
}

void ImportFlow::reset()
{
    // The duplicate choice and the kept names survive a reset. The choice carries over to the next
    // preview; the kept names are replaced when the next analysis succeeds.
    m_plan.reset();
    m_failure.reset();
    m_errorMessage.reset();
    m_result.reset();
    render();
}

void ImportFlow::seeProducts()
{
    m_router.go(u"/products"_s);
}

void ImportFlow::showError(std::optional<ImportFailure> failure, const QString &message)
{
    m_failure = failure;
    m_errorMessage = message;
    render();
}

void ImportFlow::render()
{
    enum class View { analysing, importing, done, error, preview, pick };
    // The order of the tests is the order of precedence. For example, a result and a plan both
    // present show the done view.
    const View view = m_analysing ? View::analysing
                      : m_importing ? View::importing
                      : m_result ? View::done
                      : m_errorMessage ? View::error
                      : m_plan ? View::preview
                               : View::pick;
    // The preview and the done view are made for one plan and one result.
    if (m_preview && view != View::preview) {
        // Deleted later rather than at once, because render() can run from a click handled inside
        // that same view.
        m_preview->deleteLater();
        m_preview = nullptr;
    }
    if (m_done && view != View::done) {
        m_done->deleteLater();
        m_done = nullptr;
    }
    switch (view) {
    case View::analysing:
        m_views->setCurrentWidget(m_analysingView);
        return;
    case View::importing:
        m_views->setCurrentWidget(m_importingView);
        return;
    case View::done:
        if (!m_done) {
            // Built lazily from the current result and reused until the flow leaves the done view.
            m_done = doneView(*m_result);
            m_views->addWidget(m_done);
        }
        m_views->setCurrentWidget(m_done);
        return;
    case View::error:
        m_errorText->setText(*m_errorMessage);
        m_views->setCurrentWidget(m_error);
        return;
    case View::preview:
        if (!m_preview) {
            ImportPreviewView::Actions actions{
                [this](DuplicateStrategyChoice choice) { setDuplicateChoice(choice); },
                [this](const QString &name, bool kept) { setKept(name, kept); },
                [this] { confirm(); },
                [this] { reset(); },
            };
            // The preview gets copies of the plan, choice and kept names as they are now; its four
            // actions call back into this flow.
            m_preview = new ImportPreviewView(*m_plan, m_choice, m_kept, std::move(actions));
            m_views->addWidget(m_preview);
        }
        m_views->setCurrentWidget(m_preview);
        return;
    case View::pick:
        m_views->setCurrentWidget(m_pick);
        return;
    }
}

} // namespace korvi::importing
