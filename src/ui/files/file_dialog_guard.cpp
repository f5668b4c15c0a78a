#include "ui/files/file_dialog_guard.h"

#include "ui/files/file_dialog_listing.h"
#include "ui/files/file_path_completer.h"
#include "ui/files/name_only_icon_provider.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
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
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <iterator>

namespace korvi::ui {

namespace {

// Set on what is already protected. A property, not a pointer comparison: the host
// program and the application library each hold a copy of this code, and either copy
// may meet an object first.
constexpr char protectedMark[] = "korviProtectedFiles";

// On a dialog: the width its detail view's columns take together.
constexpr char columnsWidthMark[] = "korviFileColumnsWidth";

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
// Returns the width that the columns take together.
int fitFrenchColumns(QTreeView &details)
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
    int wanted = header->count() > 0 ? header->sectionSize(0) : 0;
    for (int column = 1; column < int(std::size(widest)) && column < header->count(); ++column) {
        // The French titles ("Dernière modification") are longer than the English ones.
        const QString title
            = header->model() ? header->model()->headerData(column, Qt::Horizontal).toString() : QString();
        const int width = std::max(metrics.horizontalAdvance(widest[column]), headerMetrics.horizontalAdvance(title))
            + 3 * metrics.averageCharWidth();
        if (header->sectionSize(column) < width)
            header->resizeSection(column, width);
        wanted += std::max(width, header->sectionSize(column));
    }
    return wanted;
}

// Qt's dialog opens at its size hint, too narrow for the four columns of its detail
// view: the type and date were cut or reached only by scrolling sideways. Once its
// layout is set (as it shows), the dialog widens by what its view lacks, about its
// centre, never beyond the screen's available area.
void widenForColumns(QFileDialog &dialog)
{
    auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!details)
        return;
    const int columns = dialog.property(columnsWidthMark).toInt();
    const int scrollBar = details->verticalScrollBar()->isVisible()
        ? 0
        : details->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, details);
    const int lacking = columns + scrollBar - details->viewport()->width();
    const QScreen *screen = dialog.screen();
    if (lacking <= 0 || !screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = dialog.frameGeometry();
    const int frameExtra = frame.width() - dialog.width();
    const int width = std::min(dialog.width() + lacking, available.width() - frameExtra);
    const int height = std::min(dialog.height(), available.height() - (frame.height() - dialog.height()));
    if (width <= dialog.width() && height == dialog.height())
        return;
    QRect placed(QPoint(), QSize(width + frameExtra, height + frame.height() - dialog.height()));
    placed.moveCenter(frame.center());
    placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() + 1 - placed.height()));
    dialog.resize(width, height);
    dialog.move(placed.topLeft());
}

// A dialog of the program chooses a file and changes none. Qt's file model, unless
// read-only, renames and moves what its views edit or drop, and its dialog deletes (a
// folder with all it holds) from its context menu and the Delete key and makes folders
// from its "Nouveau dossier": the folder that holds the open shop was renamed and
// deleted that way, the shop lost. Read-only, the model refuses all of it.
//
// Qt applies the option only when it changes, and drops it whenever the options are
// set anew: a dialog that Qt builds itself (the print dialog's "…" chooser, any
// QFileDialog::get…() call) is polished inside its own constructor, which then sets its
// options and so made it writable again. This is therefore done again as the dialog
// shows, and whenever its "Nouveau dossier" comes back on: Qt switches it on when the
// options drop ReadOnly, or when it opens a folder that its file model would write
// into. What the option does not hold is switched off for good (the rename and delete
// actions, the Delete key's shortcuts), and the listing refuses edits and drops
// whatever the model allows.
void holdReadOnly(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::ReadOnly);
    if (auto *files = dialog.findChild<QFileSystemModel *>(QString(), Qt::FindDirectChildrenOnly))
        files->setReadOnly(true);
    if (auto *newFolder = dialog.findChild<QAbstractButton *>(QStringLiteral("newFolderButton")))
        newFolder->setEnabled(false);
    for (const char *name : {"qt_rename_action", "qt_delete_action"}) {
        if (auto *action = dialog.findChild<QAction *>(QLatin1String(name))) {
            action->setVisible(false);
            action->setEnabled(false);
        }
    }
    const QList<QKeySequence> deleteKeys = QKeySequence::keyBindings(QKeySequence::Delete);
    for (QShortcut *shortcut : dialog.findChildren<QShortcut *>()) {
        const QList<QKeySequence> keys = shortcut->keys();
        if (std::any_of(keys.begin(), keys.end(), [&](const QKeySequence &key) { return deleteKeys.contains(key); }))
            shortcut->setEnabled(false);
    }
}

// The protected dialog whose "Nouveau dossier" button `watched` is, when it is on.
QFileDialog *dialogOfEnabledNewFolder(QObject *watched)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || !button->isEnabled() || button->objectName() != u"newFolderButton")
        return nullptr;
    auto *dialog = qobject_cast<QFileDialog *>(button->window());
    return dialog && isProtected(dialog) ? dialog : nullptr;
}

// A file dialog's own name field completes through the dialog's listing already.
bool insideFileDialog(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const QFileDialog *>(widget))
            return true;
    }
    return false;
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
    holdReadOnly(*dialog);
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView")))
        dialog->setProperty(columnsWidthMark, fitFrenchColumns(*details));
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
    if (event->type() == QEvent::Show) {
        if (auto *dialog = qobject_cast<QFileDialog *>(watched); dialog && isProtected(dialog)) {
            holdReadOnly(*dialog);
            widenForColumns(*dialog);
        }
        return false;
    }
    if (event->type() == QEvent::EnabledChange) {
        if (QFileDialog *dialog = dialogOfEnabledNewFolder(watched))
            holdReadOnly(*dialog);
        return false;
    }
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
    // Qt's plain completer of a path (the print dialog's output field) would offer the
    // shop's files: such a field completes through the listing instead. A completer
    // watches its field's events, so it is changed as the window is polished (before
    // its fields are), not while the field itself receives an event.
    if (auto *window = qobject_cast<QWidget *>(watched); window->isWindow() && !insideFileDialog(window)) {
        for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
            QCompleter *completer = field->completer();
            auto *files = completer ? qobject_cast<QFileSystemModel *>(completer->model()) : nullptr;
            if (files && !insideFileDialog(field)) {
                protectModel(files);
                field->setCompleter(new FilePathCompleter(files, field));
            }
        }
    }
    if (auto *view = qobject_cast<QAbstractItemView *>(watched))
        protectModel(view->model());
    return false;
}

} // namespace korvi::ui
