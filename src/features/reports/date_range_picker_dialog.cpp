/*
 * Implements the range calendar dialog: a French-locale calendar, a summary line above it, and
 * Annuler and Valider below. Clicks and Enter on the day grid both go through choose, which
 * updates the pair m_from and m_to. showSelection then repaints the marked days and the summary,
 * and enables or disables Valider. selection turns the pair into the result, and pick wraps the
 * dialog in a future that resolves when it finishes.
 */
#include "features/reports/date_range_picker_dialog.h"

#include "core/reports/period_labels.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/dialog_parts.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPromise>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace korvi::reports {

DateRangePickerDialog::DateRangePickerDialog(std::optional<Days> initial, QDate first, QDate last, QWidget *parent)
    : ModalSurface(Placement::centredCard, parent)
    , m_calendar(new QCalendarWidget)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("date-range-picker"));
    m_calendar->setObjectName(QStringLiteral("date-range-calendar"));
    // The locale sets the month and day names of the calendar, and the first day of the week is
    // set to Monday explicitly.
    m_calendar->setLocale(QLocale(QLocale::French, QLocale::France));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Days outside first..last cannot be clicked, so choose only ever receives days within the
    // bounds.
    m_calendar->setDateRange(first, last);
    m_summary = ui::styledLabel(QString(), ui::AppText::po(700, 14), QStringLiteral("date-range-summary"));
    m_summary->setAlignment(Qt::AlignCenter);
    m_confirm = ui::themedButton(texts.commonValidate(), ui::buttonKind::primary);
    m_confirm->setObjectName(QStringLiteral("date-range-confirm"));
    m_cancel = ui::themedButton(texts.commonCancel(), ui::buttonKind::secondary);
    m_cancel->setObjectName(QStringLiteral("date-range-cancel"));
    // Valider is the default button, which is why eventFilter consumes Enter on the day grid
    // before it can reach the dialog.
    m_confirm->setDefault(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 18);
    column->setSpacing(14);
    column->addWidget(m_summary);
    column->addWidget(m_calendar);
    column->addLayout(ui::buttonRow(m_cancel, m_confirm));
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The clicked signal carries the day, so mouse picks and keyboard picks end in the same
    // method.
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateRangePickerDialog::choose);
    // The calendar's keys reach the grid of days behind it.
    if (QWidget *days = m_calendar->focusProxy())
        days->installEventFilter(this);

    // An initial range is used only when both ends are valid. It is clamped into the bounds, and
    // m_to is clamped up to m_from. For example, with allowed days 1 to 20 of a month, an initial
    // 5–28 becomes 5–20, and 25–28 becomes 20–20.
    if (initial && initial->first.isValid() && initial->second.isValid()) {
        m_from = std::clamp(initial->first, first, last);
        m_to = std::clamp(initial->second, m_from, last);
        // The calendar shows the month of the range's last day.
        m_calendar->setSelectedDate(m_to);
    } else {
        // With no usable initial range, nothing is picked and the calendar opens on the last
        // allowed day.
        m_calendar->setSelectedDate(last);
    }
    // Paints the initial state: marks, the summary, and whether Valider is enabled.
    showSelection();
}

void DateRangePickerDialog::choose(QDate day)
{
    if (!day.isValid())
        return;
    // A new range starts when nothing is picked yet or the range is already closed. For example:
    // picking 10 gives from 10 with no end; then 4 gives 4–10, because the two swap; then 15
    // starts again with from 15.
    if (!m_from.isValid() || m_to.isValid()) {
        m_from = day;
        m_to = QDate();
    } else if (day < m_from) {
        m_to = m_from;
        m_from = day;
    } else {
        m_to = day;
    }
    // Moving the calendar's selection keeps the keyboard cursor on the day just picked.
    m_calendar->setSelectedDate(day);
    showSelection();
}

bool DateRangePickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the day grid are handled here; everything else goes to ModalSurface.
    if (event->type() != QEvent::KeyPress || watched != m_calendar->focusProxy())
        return ModalSurface::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Only plain Return or Enter is taken; the keypad flag is masked out so keypad Enter counts
    // too, while Shift or Ctrl with Enter pass through.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return ModalSurface::eventFilter(watched, event);
    // Enter takes the day the arrows reached, as a click on it does; once it closed the
    // range, the keyboard goes on to "Valider".
    if (!key->isAutoRepeat()) {
        // The calendar's selectedDate is the day the arrow keys reached. A held key's repeats are
        // swallowed without picking again, so one long press cannot open and close a range.
        choose(m_calendar->selectedDate());
        if (m_to.isValid())
            m_confirm->setFocus(Qt::TabFocusReason);
    }
    // Consuming the key keeps it from reaching the dialog, where the default Valider button would
    // accept before the range is complete.
    return true;
}

std::optional<DateRangePickerDialog::Days> DateRangePickerDialog::selection() const
{
    if (!m_from.isValid())
        return std::nullopt;
    // A range with only a first day becomes a single day, from equal to to.
    return Days{m_from, m_to.isValid() ? m_to : m_from};
}

// m_markedFrom and m_markedTo remember the days painted last time, so only those are reset before
// the new range is painted.
void DateRangePickerDialog::showSelection()
{
    // Only the days marked before are cleared: the calendar keeps its own formats.
    for (QDate day = m_markedFrom; day.isValid() && day <= m_markedTo; day = day.addDays(1))
        m_calendar->setDateTextFormat(day, QTextCharFormat());
    const std::optional<Days> days = selection();
    // Valider can be used only once a first day is picked.
    m_confirm->setEnabled(days.has_value());
    if (!days) {
        // Clearing the remembered marks keeps the next call from walking an old range again.
        m_markedFrom = m_markedTo = QDate();
        m_summary->setText(l10n::AppLocalizations::of().reportsRangeFirst());
        return;
    }
    QTextCharFormat marked;
    marked.setBackground(ui::colors::lightViolet);
    marked.setForeground(ui::colors::selectedViolet);
    for (QDate day = days->first; day <= days->second; day = day.addDays(1))
        m_calendar->setDateTextFormat(day, marked);
    m_markedFrom = days->first;
    m_markedTo = days->second;
    // The label receives a half-open span: the start of the first day up to the start of the day
    // after the last. A range from the 4th to the 10th becomes the 4th at midnight up to the 11th
    // at midnight.
    m_summary->setText(core::dateSpanLabel(days->first.startOfDay(), days->second.addDays(1).startOfDay()));
}

QFuture<std::optional<DateRangePickerDialog::Days>> DateRangePickerDialog::pick(QWidget *parent,
                                                                               std::optional<Days> initial,
                                                                               QDate first, QDate last)
{
    auto *dialog = new DateRangePickerDialog(initial, first, last, parent);
    // The promise is shared so the finished handler can hold it after pick has returned.
    auto promise = std::make_shared<QPromise<std::optional<Days>>>();
    promise->start();
    // The dialog is the connection's context, so the handler is dropped together with the dialog.
    // An accepted dialog yields selection(); any other result code yields none.
    connect(dialog, &QDialog::finished, dialog, [dialog, promise](int code) {
        promise->addResult(code == QDialog::Accepted ? dialog->selection() : std::optional<Days>());
        promise->finish();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the future is handed back while the dialog is still showing.
    dialog->open();
    return promise->future();
}

} // namespace korvi::reports
