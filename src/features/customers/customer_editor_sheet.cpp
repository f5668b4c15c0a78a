/*
 * Builds the customer form and turns its fields into a CustomerDraft. The constructor fills the
 * four fields from an existing customer, or leaves them blank for a creation. save() emits the
 * trimmed entry. editCustomer() wraps the form in a bottom sheet whose result is the first draft
 * saved.
 */
#include "features/customers/customer_editor_sheet.h"

#include "features/common/form_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/field_input.h"
#include "ui/required_fields.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvi::customers {

using namespace Qt::StringLiterals;

namespace {

// A blank or whitespace-only field gives none; any other text is returned trimmed.
std::optional<QString> optionalText(const QLineEdit *field)
{
    const QString text = field->text().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Adds a grey caption and an outlined field below it, prefills the field from `value` (empty when
// none) and returns it.
QLineEdit *addField(QVBoxLayout *column, const QString &caption, const QString &name, const std::optional<QString> &value)
{
    column->addWidget(ui::styledLabel(caption, ui::AppText::po(600, 12, ui::colors::mutedGrey)));
    QLineEdit *field = common::outlinedField(name, QString());
    field->setText(value.value_or(QString()));
    column->addWidget(field);
    return field;
}

} // namespace

CustomerEditorSheet::CustomerEditorSheet(const std::optional<data::Customer> &customer, QWidget *parent)
    : QWidget(parent)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"customer-editor"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_title = ui::styledLabel(customer ? texts.customerEditorEditTitle() : texts.customerEditorNewTitle(),
                              ui::AppText::po(800, 18), u"customer-editor-title"_s);
    column->addWidget(m_title);
    column->addSpacing(6);
    m_name = addField(column, texts.customerFieldName(), u"customer-name"_s,
                      customer ? std::optional(customer->name) : std::nullopt);
    m_phone = addField(column, texts.customerFieldPhone(), u"customer-phone"_s,
                       customer ? customer->phone : std::nullopt);
    ui::capitalizeWords(m_name);
    ui::acceptPhoneNumber(m_phone);
    m_address = addField(column, texts.customerFieldAddress(), u"customer-address"_s,
                         customer ? customer->address : std::nullopt);
    m_nif = addField(column, texts.customerFieldNif(), u"customer-nif"_s, customer ? customer->nif : std::nullopt);
    column->addSpacing(10);
    m_save = common::kindButton(texts.customerSave(), ui::buttonKind::primary, u"customer-save"_s);
    column->addWidget(m_save);
    // Only the name gates the button; phone, address and tax number may stay blank.
    ui::enableWhenFilled(m_save, {m_name});
    connect(m_save, &QPushButton::clicked, this, &CustomerEditorSheet::save);
    // Enter in any field calls save(), which repeats the empty-name check because Enter does not
    // go through the disabled button.
    for (QLineEdit *field : {m_name, m_phone, m_address, m_nif})
        connect(field, &QLineEdit::returnPressed, this, &CustomerEditorSheet::save);
    // Focus is set once control returns to the event loop, after the sheet has been shown.
    QTimer::singleShot(0, m_name, [name = m_name] { name->setFocus(); });
}

void CustomerEditorSheet::save()
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        return;
    // The fields are listed in the struct's declared order: address, name, nif, phone. Address,
    // nif and phone share one type, so reordering the struct would swap their values without any
    // compile error.
    emit saved(CustomerDraft{optionalText(m_address), name, optionalText(m_nif), optionalText(m_phone)});
}

// The sheet finishes with the draft wrapped in a QVariant, which relies on the Q_DECLARE_METATYPE
// for CustomerDraft.
QFuture<std::optional<CustomerDraft>> editCustomer(QWidget *context, const std::optional<data::Customer> &customer)
{
    auto *content = new CustomerEditorSheet(customer);
    auto *sheet = new ui::BottomSheet(content, context);
    QObject::connect(content, &CustomerEditorSheet::saved, sheet,
                     [sheet](const CustomerDraft &draft) { sheet->finish(QVariant::fromValue(draft)); });
    return sheet->present<CustomerDraft>();
}

} // namespace korvi::customers
