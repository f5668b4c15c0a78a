#pragma once

#include "core/stock/product_attributes.h"
#include "ui/modal_surface.h"

#include <QFuture>
#include <optional>

class QLineEdit;
class QPushButton;

namespace korvi::products {

// The dialog that adds or edits one characteristic of a product: a name field
// (focused first) and a value field, "Annuler" and "Enregistrer".
class ProductAttributeDialog : public ui::ModalSurface
{
    Q_OBJECT

public:
    ProductAttributeDialog(const core::ProductAttribute &initial, QWidget *parent);

    // Opens the dialog prefilled with `initial` (empty to add one); yields the pair
    // trimmed when saved with both texts filled, none otherwise. The dialog deletes
    // itself, and its fields with it, when it closes.
    static QFuture<std::optional<core::ProductAttribute>> ask(QWidget *parent,
                                                              const core::ProductAttribute &initial = {});

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *valueField() const { return m_value; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

    // The pair as typed, trimmed; none when either text is blank.
    std::optional<core::ProductAttribute> attribute() const;

private:
    QLineEdit *m_name;
    QLineEdit *m_value;
    QPushButton *m_save;
    QPushButton *m_cancel;
};

} // namespace korvi::products
