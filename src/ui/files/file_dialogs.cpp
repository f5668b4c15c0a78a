#include "ui/files/file_dialogs.h"

#include "ui/files/name_only_icon_provider.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace korvi::ui {

namespace {

QWidget *dialogParent(QWidget *parent)
{
    return parent ? parent->window() : QApplication::activeWindow();
}

// The keyboard goes back where it was before the dialog, or to the page that opened
// it: a window shortcut (Escape, Alt+Left) answers only in the active window, and the
// focus widget is what the page's keys reach.
void giveFocusBack(const QPointer<QWidget> &before, const QPointer<QWidget> &opener, const QPointer<QWidget> &window)
{
    if (window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    if (before && before->isVisible() && before->isEnabled() && before->window() == window)
        before->setFocus(Qt::OtherFocusReason);
    else if (opener && opener->isVisible())
        opener->setFocus(Qt::OtherFocusReason);
}

int runFileDialog(QFileDialog &dialog, QWidget *page)
{
    const QPointer<QWidget> before = QApplication::focusWidget();
    const QPointer<QWidget> opener = page;
    const QPointer<QWidget> window = page ? page->window() : QApplication::activeWindow();
    // The folder's listing is typed when the event loop runs, that is inside exec():
    // the provider set here is the one that types every file shown.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&NameOnlyIconProvider::instance());
    const int result = dialog.exec();
    dialog.hide();
    giveFocusBack(before, opener, window);
    return result;
}

QString firstSelected(QFileDialog &dialog, QWidget *page)
{
    if (runFileDialog(dialog, page) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString saveDialogStartPath(const QString &suggestedFileName)
{
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (suggestedFileName.isEmpty())
        return documents.absolutePath();
    return documents.absoluteFilePath(suggestedFileName);
}

int execFileDialog(QFileDialog &dialog)
{
    return runFileDialog(dialog, dialog.parentWidget());
}

QString chooseFileToOpen(QWidget *parent, const QString &title, const QString &filter)
{
    QFileDialog dialog(dialogParent(parent), title, QString(), filter);
    dialog.setObjectName(QStringLiteral("openFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return firstSelected(dialog, parent);
}

QString chooseFileToSave(QWidget *parent, const QString &title, const QString &suggestedFileName, const QString &filter)
{
    QFileDialog dialog(dialogParent(parent), title, saveDialogStartPath(suggestedFileName), filter);
    dialog.setObjectName(QStringLiteral("saveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return firstSelected(dialog, parent);
}

} // namespace korvi::ui
