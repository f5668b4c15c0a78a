#pragma once

#include "ui/modal_surface.h"

#include <QDate>
#include <QFuture>
#include <optional>

class QCalendarWidget;
class QPushButton;

namespace korvi::ui {

// A calendar in a dialog card: the user picks one day between `first` and `last`
// and confirms it with "Valider"; "Annuler" or Escape give nothing.
class DatePickerDialog : public ModalSurface
{
    Q_OBJECT

public:
    DatePickerDialog(QDate initial, QDate first, QDate last, QWidget *parent);

    // Opens the dialog over the window of `parent`; the future yields the day picked,
    // or none. The dialog deletes itself when it closes.
    static QFuture<std::optional<QDate>> pick(QWidget *parent, QDate initial, QDate first, QDate last);

    QCalendarWidget *calendar() const { return m_calendar; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QCalendarWidget *m_calendar;
    QPushButton *m_confirm;
    QPushButton *m_cancel;
};

} // namespace korvi::ui
