#include "ui/files/file_dialog_guard.h"

#include "ui/files/file_dialog_listing.h"
#include "ui/files/name_only_icon_provider.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCompleter>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QTreeView>

#include <algorithm>
#include <iterator>

namespace korvi::ui {

namespace {

// Set on what is already protected. A property, not a pointer comparison: the host
// program and the application library each hold a copy of this code, and either copy
// may meet an object first.
constexpr char protectedMark[] = "korviProtectedFiles";

bool isProtected(const QObject *object)
{
    return object->property(protectedMark).toBool();
}

void markProtected(QObject *object)
{
    object->setProperty(protectedMark, true);
}

// The detail view's columns, as wide as the longest usual French size, type and date
// and as their French titles at least (the file model's own texts are shorter).
void fitFrenchColumns(QTreeView &details)
{
    const QFontMetrics metrics(details.font());
    const QLocale french;
    const QString widest[] = {
        QString(),
        french.formattedDataSize(1000LL * 1024 * 1024 - 1),
        QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment(),
        french.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat),
    };
    QHeaderView *header = details.header();
    const QFontMetrics headerMetrics(header->font());
    for (int column = 1; column < int(std::size(widest)) && column < header->count(); ++column) {
        // The French titles ("Dernière modification") are longer than the English ones.
        const QString title
            = header->model() ? header->model()->headerData(column, Qt::Horizontal).toString() : QString();
        const int width = std::max(metrics.horizontalAdvance(widest[column]), headerMetrics.horizontalAdvance(title))
            + 3 * metrics.averageCharWidth();
        if (header->sectionSize(column) < width)
            header->resizeSection(column, width);
    }
}

} // namespace

void FileDialogGuard::install()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || isProtected(application))
        return;
    markProtected(application);
    application->installEventFilter(new FileDialogGuard(application));
}

void FileDialogGuard::protect(QFileDialog *dialog)
{
    if (!dialog || isProtected(dialog))
        return;
    markProtected(dialog);
    dialog->setIconProvider(&NameOnlyIconProvider::instance());
    if (auto *model = dialog->findChild<QFileSystemModel *>(QString(), Qt::FindDirectChildrenOnly)) {
        markProtected(model);
        dialog->setProxyModel(new FileDialogListing(dialog));
    }
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView")))
        fitFrenchColumns(*details);
}

void FileDialogGuard::protectModel(QAbstractItemModel *model)
{
    while (auto *proxy = qobject_cast<QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    auto *files = qobject_cast<QFileSystemModel *>(model);
    if (!files || isProtected(files))
        return;
    markProtected(files);
    files->setIconProvider(&NameOnlyIconProvider::instance());
}

bool FileDialogGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Polish || !watched->isWidgetType())
        return false;
    if (auto *dialog = qobject_cast<QFileDialog *>(watched))
        protect(dialog);
    // The file models that widgets own or show: Qt's completers put one on a field.
    for (QObject *child : watched->children()) {
        if (auto *files = qobject_cast<QFileSystemModel *>(child))
            protectModel(files);
        else if (auto *completer = qobject_cast<QCompleter *>(child))
            protectModel(completer->model());
    }
    if (auto *field = qobject_cast<QLineEdit *>(watched); field && field->completer())
        protectModel(field->completer()->model());
    if (auto *view = qobject_cast<QAbstractItemView *>(watched))
        protectModel(view->model());
    return false;
}

} // namespace korvi::ui
