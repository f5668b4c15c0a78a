#pragma once

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

// Pieces of the list-state placeholders (EmptyState, ErrorState, LoadingState).
namespace korvi::ui {

// A centred column with the given margin, spacing and stretch above and below.
QVBoxLayout *centredColumn(QWidget *owner, int margin);

// The extra-bold 17 title and the muted 13 message, centred and wrapped.
QLabel *stateTitle(const QString &text);
QLabel *stateMessage(const QString &text);

} // namespace korvi::ui
