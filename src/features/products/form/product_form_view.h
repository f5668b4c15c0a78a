#pragma once

#include "core/stock/product_attributes.h"
#include "features/products/form/product_form_rules.h"
#include "ui/number_field_check.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace korvi::ui {
class ElidedLabel;
class ProductThumb;
} // namespace korvi::ui

namespace korvi::products {

// What the controls of the form run. A missing openLabel removes the label button.
struct ProductFormActions
{
    std::function<void()> back;
    std::function<void()> pickPhoto;
    std::function<void()> pickCategory;
    std::function<void()> save;
    std::function<void()> remove;
    std::function<void()> scanBarcode;
    std::function<void()> addAttribute;
    std::function<void()> openLabel;
    std::function<void(int index)> editAttribute;
    std::function<void(int index)> removeAttribute;
};

// The checks run on the fields at save.
struct ProductFormValidators
{
    FieldValidator required = requiredFieldError;
    FieldValidator price = ui::amountFieldError;
    FieldValidator quantity = ui::quantityFieldError;
};

// What the form's state shows besides the text fields.
struct ProductFormViewState
{
    QString categoryLabel{};
    bool categoryIsPlaceholder = true;
    // The photo's file, resolved in the shop's photo folder; empty for none.
    QString photoFile{};
    bool saving = false;
    QList<core::ProductAttribute> attributes{};
};

// The layout of the product form: the top bar, then a scrolling column of the photo
// row, the name, the category box, the prices, the stock and threshold, the unit, the
// barcode with its scan button, the characteristics, the label button and the action
// row. It keeps no state of the product: the screen sets what it shows and reads the
// seven text boxes, and every control runs an action the screen gives.
//
// Messages under the fields appear only when validate() runs (at save) and stay
// until it runs again; typing does not change them.
class ProductFormView : public QWidget
{
    Q_OBJECT

public:
    // `editing` adds the delete button; the stock box is editable only when
    // `stockEditable` and then has the quantity check.
    ProductFormView(const QString &title, bool editing, bool stockEditable, ProductFormValidators validators,
                    ProductFormActions actions, QWidget *parent = nullptr);

    void setState(const ProductFormViewState &state);

    // Runs each field's check and shows its message under it; true when all pass.
    bool validate();

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *purchasePriceField() const { return m_purchasePrice; }
    QLineEdit *salePriceField() const { return m_salePrice; }
    QLineEdit *stockField() const { return m_stock; }
    QLineEdit *thresholdField() const { return m_threshold; }
    QLineEdit *unitField() const { return m_unit; }
    QLineEdit *barcodeField() const { return m_barcode; }
    // The message under `field`; hidden while the field passes.
    QLabel *errorLabel(QLineEdit *field) const { return m_errors.value(field); }

    ui::ProductThumb *thumb() const { return m_thumb; }
    ui::ElidedLabel *categoryLabel() const { return m_categoryText; }
    QPushButton *saveButton() const { return m_save; }
    // Null in creation mode.
    QPushButton *deleteButton() const { return m_delete; }
    // Null without the label action.
    QPushButton *labelButton() const { return m_label; }
    const QList<QWidget *> &attributeRows() const { return m_attributeRows; }

private:
    QWidget *buildForm(bool editing);
    QWidget *photoRow();
    QWidget *categoryBox();
    QWidget *barcodeRow();
    QWidget *actionRow(bool editing);
    QWidget *labelled(const QString &caption, QWidget *box, QLineEdit *field = nullptr);
    QWidget *attributeRow(int index, const core::ProductAttribute &attribute);
    void showAttributes(const QList<core::ProductAttribute> &attributes);
    void showSaving(bool saving);

    ProductFormActions m_actions;
    QList<std::pair<QLineEdit *, FieldValidator>> m_checks;
    QHash<QLineEdit *, QLabel *> m_errors;
    QLineEdit *m_name;
    QLineEdit *m_purchasePrice;
    QLineEdit *m_salePrice;
    QLineEdit *m_stock;
    QLineEdit *m_threshold;
    QLineEdit *m_unit;
    QLineEdit *m_barcode;
    ui::ProductThumb *m_thumb = nullptr;
    ui::ElidedLabel *m_categoryText = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_label = nullptr;
    QVBoxLayout *m_attributeList = nullptr;
    QList<QWidget *> m_attributeRows;
    QList<core::ProductAttribute> m_shownAttributes;
    bool m_attributesShown = false;
    QString m_photoFile;
};

} // namespace korvi::products
