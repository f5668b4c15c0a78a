#include "ui/files/app_file_dialog.h"

#include "core/appinfo/shop_file_name.h"
#include "l10n/app_localizations.h"
#include "ui/files/file_dialog_guard.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace korvi::ui {

namespace {

QWidget *windowOf(QWidget *page)
{
    return page ? page->window() : QApplication::activeWindow();
}

// The keyboard goes back where it was before the dialog, or to the page that opened
// it: a window shortcut (Escape, Alt+Left) answers only in the active window, and the
// focus widget is what the page's keys reach.
void giveFocusBack(const QPointer<QWidget> &before, const QPointer<QWidget> &page, const QPointer<QWidget> &window)
{
    if (window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    if (before && before->isVisible() && before->isEnabled() && before->window() == window)
        before->setFocus(Qt::OtherFocusReason);
    else if (page && page->isVisible())
        page->setFocus(Qt::OtherFocusReason);
}

} // namespace

AppFileDialog::AppFileDialog(QWidget *page, const QString &title, const QString &startPath, const QString &filter)
    : QFileDialog(windowOf(page), title, startPath, filter)
    , m_page(page)
{
    // The folder's listing is typed when the event loop next runs, that is once the
    // dialog executes: the provider set here is the one that types every file shown.
    setOption(QFileDialog::DontUseNativeDialog);
    FileDialogGuard::protect(this);
}

int AppFileDialog::exec()
{
    const QPointer<QWidget> before = QApplication::focusWidget();
    const QPointer<QWidget> window = windowOf(m_page);
    const int result = QFileDialog::exec();
    hide();
    giveFocusBack(before, m_page, window);
    return result;
}

void AppFileDialog::accept()
{
    // The chosen names are known only once the dialog has read its name field.
    for (const QString &path : selectedFiles()) {
        if (core::isShopDatabaseFile(path)) {
            QMessageBox::warning(this, windowTitle(), l10n::AppLocalizations::of().fileDialogShopFileRefused());
            return;
        }
    }
    QFileDialog::accept();
}

} // namespace korvi::ui
