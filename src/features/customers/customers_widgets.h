#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace korvi::customers::internal {

// Escape and Alt+Left run `back` while `page` or one of its children has the focus.
void addBackKeys(QWidget *page, std::function<void()> back);
// The top bar with the page's side margins.
QWidget *topBarRow(QWidget *bar);
// The title of a section of a page, in capitals.
QLabel *sectionTitle(const QString &text);
// A label in `weight`, `size` and `color`, named `name` when given.
QLabel *text(const QString &text, int weight, int size, const QColor &color, const QString &name = {});

} // namespace korvi::customers::internal
