#pragma once

#include "core/import/import_plan.h"
#include "data/repositories/import/import_result.h"
#include "features/import/import_failure.h"
#include "features/import/import_file_picker.h"

#include <QSet>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::importing {

class ImportController;
class ImportPreviewView;

// The choice for the products of the file that exist already.
using DuplicateStrategyChoice = data::DuplicateStrategy;

// The steps of a product import on its screen: choose a file, wait for the analysis,
// check the preview and make the two choices, wait for the import, read the result.
// Shows, in this order of precedence: the busy view while analysing or importing, the
// result, the failure, the preview of the plan, else the choice of a file. While work
// runs the busy view replaces every control, so nothing starts twice; an outcome that
// arrives after the flow is gone is dropped.
class ImportFlow : public QWidget
{
    Q_OBJECT

public:
    ImportFlow(app::AppContainer &container, app::Router &router, ImportFilePicker picker, QWidget *parent = nullptr);
    ~ImportFlow() override;

    bool isAnalysing() const { return m_analysing; }
    bool isImporting() const { return m_importing; }
    const std::optional<core::importing::ImportPlan> &plan() const { return m_plan; }
    const std::optional<ImportFailure> &failure() const { return m_failure; }
    // The message of the error view, shown while there is a failure or another error.
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    const std::optional<data::ImportResult> &result() const { return m_result; }
    DuplicateStrategyChoice duplicateChoice() const { return m_choice; }
    const QSet<QString> &keptNames() const { return m_kept; }

    // Replaces how the file is asked for (tests answer without a dialog).
    void setFilePicker(ImportFilePicker picker) { m_picker = std::move(picker); }

    // The actions of the views.
    void chooseFile();
    void setDuplicateChoice(DuplicateStrategyChoice choice);
    void setKept(const QString &name, bool kept);
    void confirm();
    void reset();
    void seeProducts();

private:
    ImportController *newController();
    void analyse(const PickedFile &file);
    void showError(std::optional<ImportFailure> failure, const QString &message);
    void render();
    QWidget *pickView();
    QWidget *errorView();
    QWidget *doneView(const data::ImportResult &result);

    app::AppContainer &m_container;
    app::Router &m_router;
    ImportFilePicker m_picker;
    QStackedLayout *m_views;
    QWidget *m_pick;
    QWidget *m_analysingView;
    QWidget *m_importingView;
    QWidget *m_error;
    QLabel *m_errorText = nullptr;
    ImportPreviewView *m_preview = nullptr;
    QWidget *m_done = nullptr;

    std::optional<core::importing::ImportPlan> m_plan;
    std::optional<ImportFailure> m_failure;
    std::optional<QString> m_errorMessage;
    std::optional<data::ImportResult> m_result;
    DuplicateStrategyChoice m_choice = DuplicateStrategyChoice::skip;
    QSet<QString> m_kept;
    bool m_analysing = false;
    bool m_importing = false;
};

} // namespace korvi::importing
