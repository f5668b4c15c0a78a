#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Small pieces the expenses screens share.
namespace korvi::expenses::internal {

// A push button of the theme's `kind` ("primary", "secondary"), named `name`.
QPushButton *kindButton(const QString &text, const char *kind, const QString &name);
// The page shown instead of a screen to a user who may not see it.
QWidget *adminOnlyPage(QWidget *parent = nullptr);
// Draws `widget` at `opacity` (1 removes the effect).
void dim(QWidget *widget, qreal opacity);

} // namespace korvi::expenses::internal
