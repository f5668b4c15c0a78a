#pragma once

#include <QString>
#include <optional>

class QLabel;
class QPushButton;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace korvi::services {

namespace internal {

// An outlined box under its caption, named `name`; the pair is added to `column`.
QLineEdit *addField(QVBoxLayout *column, const QString &caption, const QString &name, QWidget *holder = nullptr);
// Lays out a sheet: `body` scrolling when the window is short, then `button` named
// `name` across the sheet.
void layOutSheet(QWidget *sheet, QWidget *body, QPushButton *button, const QString &name);
// The bold title of a sheet.
QLabel *sheetTitle(const QString &text, const QString &name);

} // namespace internal

} // namespace korvi::services
