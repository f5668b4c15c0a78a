#pragma once

#include "features/import/import_file_picker.h"

#include <QWidget>

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::importing {

class ImportFlow;

// The screen at "/products/import" on which the shop imports its products from a
// spreadsheet: the title, its subtitle, and the import's steps (ImportFlow) at most
// 720 wide, centred at the top of the page.
class DesktopImportScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int flowMaxWidth = 720;

    // `picker` asks for the file (the open dialog by default).
    DesktopImportScreen(app::AppContainer &container, app::Router &router,
                        ImportFilePicker picker = pickImportFileWithDialog, QWidget *parent = nullptr);

    ImportFlow *flow() const { return m_flow; }

private:
    ImportFlow *m_flow;
};

} // namespace korvi::importing
