#pragma once

#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace korvi::importing::internal {

// The widgets the import's views share.

// A red notice: the text in red on a pale red card.
QWidget *redNotice(const QString &text, const QString &objectName);
// A label of `text` in the body style, wrapping.
QLabel *bodyLine(const QString &text, const QString &objectName);
// A view of the flow: `parts` one under the other from the top.
QWidget *viewOf(const QString &objectName, const QList<QWidget *> &parts);
// The main action of a view ("primary" violet) or its second one ("secondary").
QPushButton *actionButton(const QString &text, const char *kind, const QString &objectName);

} // namespace korvi::importing::internal
