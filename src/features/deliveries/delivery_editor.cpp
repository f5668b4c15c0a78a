/*
 * A form to plan or edit one delivery: customer, date, state, details and tracking note. The
 * constructor fills the fields from the given delivery, or uses defaults: 24 hours from now and
 * the first state. draft collects the current values. save checks that a customer is chosen, then
 * runs the caller's Write function through runAction. runAction reports the busy state to
 * setSaving and failures to the red error label, and success emits saved. When editing, the
 * customer is fixed.
 */
#include "features/deliveries/delivery_editor.h"

#include "core/live/when_finished.h"
#include "features/deliveries/delivery_labels.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/date_picker_dialog.h"
#include "ui/fitting_scroll_area.h"
#include "ui/screen_action.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvi::deliveries {

using namespace Qt::StringLiterals;

namespace {

QString boxStyle(const char *type)
{
    // One style sheet serves drop-downs, buttons and text fields. %1 is replaced with the widget
    // type, so each rule targets only that type.
    return u"%1 { background: %2; border: 1px solid %3; border-radius: 10px; padding: 0 12px; text-align: left; }"
           " %1:focus { border: 1.5px solid %4; }"
           " %1:disabled { background: %5; color: %6; }"
           " QComboBox::drop-down { border: none; width: 36px; }"_s.arg(QString::fromLatin1(type), ui::colors::white.name(),
                                                                 ui::colors::line.name(), ui::colors::brandViolet.name(),
                                                                 ui::colors::pageBackground.name(),
                                                                 ui::colors::bodyGrey.name());
}

template<class W>
W *addBox(QVBoxLayout *column, const QString &caption, W *box, const QString &name, const char *type)
{
    box->setObjectName(name);
    box->setMinimumHeight(44);
    box->setStyleSheet(boxStyle(type));
    ui::AppText::po(500, 14).applyTo(box);
    column->addWidget(ui::styledLabel(caption, ui::AppText::po(600, 12, ui::colors::mutedGrey)));
    column->addWidget(box);
    return box;
}

// The styled drop-down draws no arrow of its own: the kit's chevron says it opens.
void addChevron(QComboBox *box)
{
    // The layout is installed on the drop-down itself. The stretch and the 12 px right margin keep
    // the chevron at the right end.
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 12, 0);
    row->addStretch(1);
    auto *chevron = new ui::AppIcon(QByteArray(ui::icons::chevronDown), 18, ui::colors::mutedGrey);
    // Clicks pass through the chevron to the drop-down underneath.
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

} // namespace

DeliveryEditor::DeliveryEditor(const std::optional<data::Delivery> &delivery, const QList<data::Customer> &customers,
                               const QDateTime &now, Write write, QWidget *parent)
    : QWidget(parent)
    , m_write(std::move(write))
    , m_scheduledAt(delivery ? delivery->scheduledAt : now.addSecs(24 * 3600))
    , m_customer(new QComboBox)
    , m_date(new QPushButton)
    , m_status(new QComboBox)
    , m_details(new QLineEdit)
    , m_tracking(new QLineEdit)
    , m_error(ui::styledLabel(QString(), ui::AppText::po(600, 12.5, ui::colors::dangerRed), u"delivery-error"_s))
    , m_save(new QPushButton(u"ENREGISTRER"_s))
{
    setObjectName(u"delivery-editor"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(8);
    QLabel *title = ui::styledLabel(delivery ? u"Modifier la livraison"_s : u"Planifier une livraison"_s,
                                    ui::AppText::po(800, 18), u"delivery-editor-title"_s);
    column->addWidget(title);
    column->addSpacing(4);

    addBox(column, u"Client"_s, m_customer, u"delivery-customer"_s, "QComboBox");
    addChevron(m_customer);
    for (const data::Customer &customer : customers)
        m_customer->addItem(customer.name, customer.id);
    if (delivery) {
        int at = m_customer->findData(delivery->customerId);
        if (at < 0) {
            // A customer deleted since: the delivery keeps them, shown as the list shows them.
            m_customer->addItem(u"—"_s, delivery->customerId);
            at = m_customer->count() - 1;
        }
        m_customer->setCurrentIndex(at);
        // The customer is locked when editing, since the update written by DeliveriesScreen
        // carries no customer id.
        m_customer->setEnabled(false);
    }

    addBox(column, u"Date de livraison"_s, m_date, u"delivery-date"_s, "QPushButton");
    m_date->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::calendar), 18, ui::colors::brandViolet, 2.0)));
    m_date->setIconSize(QSize(18, 18));
    m_date->setCursor(Qt::PointingHandCursor);
    m_date->setAutoDefault(false);

    addBox(column, u"État"_s, m_status, u"delivery-status"_s, "QComboBox");
    addChevron(m_status);
    for (const QString &status : deliveryStatuses())
        m_status->addItem(deliveryStatusLabel(status), status);
    // A state the editor does not offer shows as the list shows it: planned.
    m_status->setCurrentIndex(delivery ? std::max(0, m_status->findData(delivery->status)) : 0);

    addBox(column, u"Détails (facultatif)"_s, m_details, u"delivery-details"_s, "QLineEdit");
    addBox(column, u"Suivi / remarque (facultatif)"_s, m_tracking, u"delivery-tracking"_s, "QLineEdit");
    if (delivery) {
        // An absent value leaves the field empty.
        m_details->setText(delivery->details.value_or(QString()));
        m_tracking->setText(delivery->trackingNote.value_or(QString()));
    }
    m_error->setWordWrap(true);
    // The error stays hidden until a save is refused or fails.
    m_error->hide();

    m_save->setObjectName(u"delivery-save"_s);
    m_save->setProperty(ui::buttonKind::property, QString::fromLatin1(ui::buttonKind::primary));
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setAutoDefault(false);
    m_save->setMinimumHeight(48);
    auto *scroll = new ui::FittingScrollArea;
    scroll->setWidget(body);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(14);
    page->addWidget(scroll, 1);
    // Outside the scrolling part, so that a failure shows beside the button pressed.
    page->addWidget(m_error);
    page->addWidget(m_save);

    connect(m_date, &QPushButton::clicked, this, &DeliveryEditor::pickDate);
    connect(m_save, &QPushButton::clicked, this, &DeliveryEditor::save);
    // Pressing Enter in either text field saves, just like the button.
    for (QLineEdit *field : {m_details, m_tracking})
        connect(field, &QLineEdit::returnPressed, this, &DeliveryEditor::save);
    showDate();
    QWidget *first = delivery ? static_cast<QWidget *>(m_status) : m_customer;
    // Focus is set on the next turn of the event loop, once the editor is on screen. When editing,
    // focus goes to the state because the customer box is disabled. Passing first as the context
    // drops the call if that widget is already gone.
    QTimer::singleShot(0, first, [first] { first->setFocus(Qt::OtherFocusReason); });
}

DeliveryDraft DeliveryEditor::draft() const
{
    return {.customerId = m_customer->currentData().toString(),
            .scheduledAt = m_scheduledAt,
            .status = m_status->currentData().toString(),
            .details = m_details->text(),
            .trackingNote = m_tracking->text()};
}

void DeliveryEditor::showDate()
{
    m_date->setText(deliveryDay(m_scheduledAt));
}

void DeliveryEditor::pickDate()
{
    // The date cannot be changed while a save is running.
    if (m_saving)
        return;
    const QDate first(2020, 1, 1);
    const QDate last(2100, 1, 1);
    // The picker allows 2020-01-01 to 2100-01-01. A stored date outside that range opens at the
    // nearest end.
    const QDate initial = std::clamp(m_scheduledAt.toLocalTime().date(), first, last);
    core::whenFinished(ui::DatePickerDialog::pick(this, initial, first, last), this,
                       [this](QFuture<std::optional<QDate>> picked) {
                           // A future with no result, or an empty day, leaves the date as it was.
                           if (picked.resultCount() == 0)
                               return;
                           if (const std::optional<QDate> day = picked.result()) {
                               // The day's first moment in local time, also on a day the clocks change.
                               m_scheduledAt = day->startOfDay();
                               showDate();
                           }
                       });
}

void DeliveryEditor::setSaving(bool saving)
{
    m_saving = saving;
    // Only the save button and the date are disabled. The drop-downs and text fields stay editable
    // while a save runs.
    m_save->setEnabled(!saving);
    m_date->setEnabled(!saving);
}

void DeliveryEditor::save()
{
    if (m_saving)
        return;
    const DeliveryDraft draft = this->draft();
    // An empty id means no customer item is selected. The form shows a message and writes nothing.
    if (draft.customerId.isEmpty()) {
        m_error->setText(u"Choisissez le client à livrer."_s);
        m_error->show();
        return;
    }
    // Any earlier message is hidden before a new attempt.
    m_error->hide();
    ui::runAction(this, m_write(draft), [this] { emit saved(); },
                  ui::ActionHooks{.busy = [this](bool busy) { setSaving(busy); },
                                  .failed = [this](const QString &why) {
                                      // The failure shows a fixed sentence followed by the reason
                                      // that runAction passes in.
                                      m_error->setText(u"La livraison n'a pas été enregistrée. "_s + why);
                                      m_error->show();
                                  }});
}

} // namespace korvi::deliveries
