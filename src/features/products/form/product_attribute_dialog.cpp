/*
 * Shows a modal card that edits one name/value pair. The constructor prefills two text boxes from
 * initial and wires Cancel to reject and Save to accept. ask returns a QFuture: after an accept it
 * yields attribute(), which trims both texts and requires each to be non-empty. Any other close
 * yields none.
 */
#include "features/products/form/product_attribute_dialog.h"

#include "features/products/product_form_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_theme.h"
#include "ui/dialog_parts.h"

#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace korvi::products {

using namespace Qt::StringLiterals;

// Both text boxes are created in the initializer list, so they exist before the body sets their
// names and text.
ProductAttributeDialog::ProductAttributeDialog(const core::ProductAttribute &initial, QWidget *parent)
    : ui::ModalSurface(Placement::centredCard, parent)
    , m_name(internal::textBox(l10n::AppLocalizations::of().productFormAttributeNameHint()))
    , m_value(internal::textBox(l10n::AppLocalizations::of().productFormAttributeValueHint()))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"attribute-dialog"_s);
    m_name->setObjectName(u"attribute-name"_s);
    m_value->setObjectName(u"attribute-value"_s);
    m_name->setText(initial.name);
    m_value->setText(initial.value);
    m_save = ui::themedButton(texts.productFormSave(), ui::buttonKind::primary);
    m_cancel = ui::themedButton(texts.commonCancel(), ui::buttonKind::secondary);
    m_save->setObjectName(u"attribute-save"_s);
    m_cancel->setObjectName(u"attribute-cancel"_s);
    // Save is the default button, so Enter in either field accepts the dialog.
    m_save->setDefault(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 22);
    column->setSpacing(12);
    column->addWidget(ui::dialogTitle(texts.productFormAttributeTitle()));
    column->addWidget(m_name);
    column->addWidget(m_value);
    column->addSpacing(8);
    column->addLayout(ui::buttonRow(m_cancel, m_save));
    connect(m_save, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The name field takes the focus, so typing starts with the name.
    m_name->setFocus();
}

// Example: " Couleur " and " rouge " give {"Couleur", "rouge"}; " Couleur " with a value of only
// spaces gives none.
std::optional<core::ProductAttribute> ProductAttributeDialog::attribute() const
{
    const QString name = m_name->text().trimmed();
    const QString value = m_value->text().trimmed();
    if (name.isEmpty() || value.isEmpty())
        return std::nullopt;
    return core::ProductAttribute{name, value};
}

// The handler reads the fields while the finished signal is delivered, before the self-deletion
// requested below takes effect. A rejected dialog yields none without reading the fields.
QFuture<std::optional<core::ProductAttribute>> ProductAttributeDialog::ask(QWidget *parent,
                                                                           const core::ProductAttribute &initial)
{
    auto *dialog = new ProductAttributeDialog(initial, parent);
    auto promise = std::make_shared<QPromise<std::optional<core::ProductAttribute>>>();
    promise->start();
    // The result is chosen from the finish code, so text typed before Cancel is ignored.
    connect(dialog, &QDialog::finished, dialog, [dialog, promise](int code) {
        promise->addResult(code == QDialog::Accepted ? dialog->attribute() : std::nullopt);
        promise->finish();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return promise->future();
}

} // namespace korvi::products
