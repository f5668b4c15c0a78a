#pragma once

#include "ui/modal_surface.h"

#include <QDate>
#include <QFuture>
#include <optional>
#include <utility>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace korvi::reports {

// A calendar in a dialog card for a range of days: a first click picks the first day,
// a second the last (the two swap when the second is earlier), a third starts again.
// From the keyboard the arrows move over the days and Enter picks as a click does;
// once Enter closed the range, the keyboard is on "Valider". "Valider" confirms, with a
// single day when only one was picked; "Annuler" or Escape give nothing.
class DateRangePickerDialog : public ui::ModalSurface
{
    Q_OBJECT

public:
    using Days = std::pair<QDate, QDate>;

    DateRangePickerDialog(std::optional<Days> initial, QDate first, QDate last, QWidget *parent);

    // Opens the dialog over the window of `parent`; the future yields the first and last
    // days picked, or none. The dialog deletes itself when it closes.
    static QFuture<std::optional<Days>> pick(QWidget *parent, std::optional<Days> initial, QDate first, QDate last);

    // Picks a day as a click on the calendar does.
    void choose(QDate day);
    std::optional<Days> selection() const;

    QCalendarWidget *calendar() const { return m_calendar; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSelection();

    QCalendarWidget *m_calendar;
    QLabel *m_summary;
    QPushButton *m_confirm;
    QPushButton *m_cancel;
    QDate m_from;
    QDate m_to;
    QDate m_markedFrom;
    QDate m_markedTo;
};

} // namespace korvi::reports
