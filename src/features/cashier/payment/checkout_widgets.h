#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

// Small widgets and texts that the payment screens and their sheets share.
namespace korvi::cashier::internal {

// A violet text link, greyed while inactive.
QPushButton *linkButton(const QString &text, const QString &name);

// A small grey caption in capitals ("MONTANT À PAYER").
QLabel *capsCaption(const QString &text);

// A white rounded text field, violet while focused.
QLineEdit *formField(const QString &name, const QString &hint = {});

// The scrolling part of a payment page, around `content`: no frame, no background of
// its own, a slim bar, and no Tab stop of its own (the keyboard goes from control to
// control).
QScrollArea *pageScroll(QWidget *content);

// The style of a choice chip, filled violet when selected.
QString chipStyle(bool selected);

} // namespace korvi::cashier::internal
