#pragma once

#include <QFileDialog>
#include <QPointer>

namespace korvi::ui {

// The program's open and save dialog. Unlike a plain QFileDialog it:
// - is always Qt's own widget dialog, never a native or portal one that would list the
//   folder outside the program's control;
// - types the listed files by name only (NameOnlyIconProvider): the shop file lives in
//   the documents folder, and reading it from outside SQLite drops SQLite's locks;
// - leaves the shop's files out of the listing and writes sizes and dates in French
//   (FileDialogListing);
// - refuses a shop database file (the file itself or its log, under any name, links
//   included), which no feature reads or writes as a plain file: reading it would drop
//   the same locks, writing over it would lose the shop;
// - gives the keyboard back to the page that opened it when it closes, so that Escape
//   and the page's keys work without a click.
class AppFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    // `page` is the page that asks (null: the active window); the dialog belongs to its
    // window. `startPath` is a folder, or a file whose folder opens with the file selected.
    AppFileDialog(QWidget *page, const QString &title, const QString &startPath = QString(),
                  const QString &filter = QString());

public slots:
    int exec() override;
    void accept() override;

private:
    QPointer<QWidget> m_page;
};

} // namespace korvi::ui
