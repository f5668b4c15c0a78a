/*
 * Shows a calendar in a centred card and turns the chosen day into a future. The constructor sets
 * the calendar up for a French week and wires the buttons and the calendar's activation to accept
 * or reject. pick builds the dialog and resolves the future when it finishes.
 */
#include "ui/date_picker_dialog.h"

#include "l10n/app_localizations.h"
#include "ui/app_theme.h"
#include "ui/dialog_parts.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace korvi::ui {

DatePickerDialog::DatePickerDialog(QDate initial, QDate first, QDate last, QWidget *parent)
    : ModalSurface(Placement::centredCard, parent)
    , m_calendar(new QCalendarWidget)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_calendar->setObjectName(QStringLiteral("date-picker-calendar"));
    m_calendar->setLocale(QLocale(QLocale::French, QLocale::France));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    // No column of week numbers is shown beside the days.
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(first, last);
    // The initial day is clamped into the range set just before, so a day before `first` opens on
    // `first`; std::clamp needs `first` to be no later than `last`.
    m_calendar->setSelectedDate(std::clamp(initial, first, last));

    m_confirm = themedButton(texts.commonValidate(), buttonKind::primary);
    m_confirm->setObjectName(QStringLiteral("date-picker-confirm"));
    m_cancel = themedButton(texts.commonCancel(), buttonKind::secondary);
    m_cancel->setObjectName(QStringLiteral("date-picker-cancel"));
    m_confirm->setDefault(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 18);
    column->setSpacing(14);
    column->addWidget(m_calendar);
    column->addLayout(buttonRow(m_cancel, m_confirm));
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Activating a day, by double-click or Return, confirms it at once without the button.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
}

QFuture<std::optional<QDate>> DatePickerDialog::pick(QWidget *parent, QDate initial, QDate first, QDate last)
{
    auto *dialog = new DatePickerDialog(initial, first, last, parent);
    auto promise = std::make_shared<QPromise<std::optional<QDate>>>();
    promise->start();
    connect(dialog, &QDialog::finished, dialog, [dialog, promise](int code) {
        // The selected day is read only when the dialog was accepted; any other ending gives an
        // empty optional.
        promise->addResult(code == QDialog::Accepted ? std::optional(dialog->calendar()->selectedDate())
                                                     : std::optional<QDate>());
        promise->finish();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return promise->future();
}

} // namespace korvi::ui
