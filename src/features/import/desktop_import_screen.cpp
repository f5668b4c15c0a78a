/*
 * Lays out the product-import page: a top bar with the import title and subtitle above an
 * ImportFlow capped at flowMaxWidth, all inside a DesktopPage. The flow is built in the
 * initializer from the container, router and picker; the screen only places it.
 */
#include "features/import/desktop_import_screen.h"

#include "features/import/import_flow.h"
#include "l10n/app_localizations.h"
#include "ui/app_top_bar.h"
#include "ui/desktop_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace korvi::importing {

using namespace Qt::StringLiterals;

DesktopImportScreen::DesktopImportScreen(app::AppContainer &container, app::Router &router, ImportFilePicker picker,
                                         QWidget *parent)
    : QWidget(parent)
    , m_flow(new ImportFlow(container, router, std::move(picker)))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"import-screen"_s);

    auto *top = new ui::AppTopBar(texts.importScreenTitle(), texts.importScreenSubtitle());
    top->setObjectName(u"import-top-bar"_s);
    m_flow->setMaximumWidth(flowMaxWidth);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(20);
    column->addWidget(top);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // With stretch factors of 1, 100 and 1, the flow takes nearly the whole row until it reaches
    // its maximum width. After that, the equal side stretches centre it.
    row->addWidget(m_flow, 100);
    row->addStretch(1);
    column->addLayout(row, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ui::DesktopPage(content));
}

} // namespace korvi::importing
