/*
 * Builds the content of the service editor sheet and opens it as a bottom sheet. The constructor
 * lays out a name field, an optional price field with its error label, and the save button. Every
 * text change runs one refresh lambda that updates the price error and the button's enabled state.
 * Return in either field and a click on the button all reach save(), which checks canSave() again
 * before it emits saved(). showServiceEditor wraps the content in a ui::BottomSheet and turns
 * saved() into the value the sheet finishes with.
 */
#include "features/services/service_editor_sheet.h"

#include "features/services/service_sheet_parts.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/number_field_check.h"
#include "ui/plain_widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvi::services {

using namespace Qt::StringLiterals;

ServiceEditorSheet::ServiceEditorSheet(const QString &initialName, std::optional<qint64> initialPrice, bool isEditing,
                                       QWidget *parent)
    : QWidget(parent)
    , m_save(ui::kindButton(u"Enregistrer"_s, ui::buttonKind::primary))
{
    setObjectName(u"service-editor"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(8);
    column->addWidget(internal::sheetTitle(isEditing ? u"Modifier la prestation"_s : u"Nouvelle prestation"_s,
                                           u"service-editor-title"_s));
    column->addSpacing(4);
    m_name = internal::addField(column, u"Nom de la prestation"_s, u"service-name"_s);
    m_name->setText(initialName);
    m_price = internal::addField(column, u"Prix indicatif (Ar, facultatif)"_s, u"service-price"_s);
    m_price->setInputMethodHints(Qt::ImhDigitsOnly);
    if (initialPrice)
        m_price->setText(QString::number(*initialPrice));
    m_priceError = ui::fieldErrorLabel(u"service-price-error"_s);
    column->addWidget(m_priceError);
    internal::layOutSheet(this, body, m_save, u"service-save"_s);

    // Also run once at the end of construction, so the error label and the button match the
    // initial text. For example, a new service with an empty name starts with Enregistrer
    // disabled.
    const auto refresh = [this] {
        ui::showFieldError(m_priceError, ui::optionalAmountFieldError(m_price->text()));
        m_save->setEnabled(canSave());
    };
    connect(m_name, &QLineEdit::textChanged, this, refresh);
    connect(m_price, &QLineEdit::textChanged, this, refresh);
    // Return goes through save(), which checks canSave() again, so an entry that cannot be saved
    // emits nothing even from the keyboard.
    connect(m_name, &QLineEdit::returnPressed, this, &ServiceEditorSheet::save);
    connect(m_price, &QLineEdit::returnPressed, this, &ServiceEditorSheet::save);
    connect(m_save, &QPushButton::clicked, this, &ServiceEditorSheet::save);
    refresh();
    // A new service is named at once; an edited one keeps its name out of the keyboard's
    // way, which rests on "Enregistrer" (given as the sheet is built, so the sheet keeps
    // it when it shows).
    if (isEditing)
        m_save->setFocus();
    else
        QTimer::singleShot(0, m_name, [name = m_name] { name->setFocus(); });
}

bool ServiceEditorSheet::canSave() const
{
    // A name of spaces only counts as empty. The price box may stay blank, because only a
    // non-empty error text blocks saving.
    return !m_name->text().trimmed().isEmpty() && ui::optionalAmountFieldError(m_price->text()).isEmpty();
}

void ServiceEditorSheet::save()
{
    if (!canSave())
        return;
    // The name is trimmed the same way as in canSave(), so the emitted name never has outer
    // spaces.
    emit saved(ServiceEditorResult{ui::readAmount(m_price->text()), m_name->text().trimmed()});
}

QFuture<std::optional<ServiceEditorResult>> showServiceEditor(QWidget *context,
                                                              const std::optional<QString> &initialName,
                                                              std::optional<qint64> initialPrice, bool isEditing)
{
    // A missing initial name becomes an empty string. With isEditing false, that opens the sheet
    // with the name focused and Enregistrer disabled.
    auto *content = new ServiceEditorSheet(initialName.value_or(QString()), initialPrice, isEditing);
    auto *sheet = new ui::BottomSheet(content, context);
    // The sheet is the context of this connection, so the connection ends if the sheet is
    // destroyed first. QVariant::fromValue relies on the Q_DECLARE_METATYPE of
    // ServiceEditorResult.
    QObject::connect(content, &ServiceEditorSheet::saved, sheet,
                     [sheet](const ServiceEditorResult &result) { sheet->finish(QVariant::fromValue(result)); });
    return sheet->present<ServiceEditorResult>();
}

} // namespace korvi::services
