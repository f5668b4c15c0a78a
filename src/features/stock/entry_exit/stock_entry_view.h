#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::ui {
class AppTopBar;
class IconTileButton;
class ProductThumb;
} // namespace korvi::ui

namespace korvi::stock {

namespace internal {
class PickerBox;
}

// The product a stock form shows in its product box.
struct StockFormProduct
{
    QString displayName;
    qint64 stockMilli = 0;
    QString photoPath;
    QString emoji;
};

// The form of the stock entry and exit screens. It lays out what its screen gives it
// and calls the screen back; it keeps no value of its own beyond its text fields,
// which the screen reads, and validates nothing by itself.
class StockEntryView : public QWidget
{
    Q_OBJECT

public:
    // The four texts that differ between the entry and the exit; the entry's by default.
    struct Texts
    {
        QString title;
        QString quantityCaption;
        QString stockAfterCaption;
        QString buttonLabel;

        static Texts entry();
    };

    struct Actions
    {
        std::function<void()> back;
        std::function<void()> pickProduct;
        std::function<void()> plus;
        std::function<void()> minus;
        std::function<void()> pickDate;
        std::function<void()> save;
    };

    // What changes while the form is open.
    struct State
    {
        // None when no product is chosen or the chosen one is not an active product.
        std::optional<StockFormProduct> product;
        QString dateText;
        // The box is shown only with a value.
        std::optional<qint64> stockAfterMilli;
        bool busy = false;
    };

    // `withUnitCost` adds the unit-cost field (entry only); `extraFields` come after the
    // supplier and cost fields.
    StockEntryView(const Texts &texts, bool withUnitCost, const QList<QWidget *> &extraFields, Actions actions,
                   QWidget *parent = nullptr);

    void setState(const State &state);
    // Messages under a field; an empty text hides them.
    void setQuantityError(const QString &message);
    void setUnitCostError(const QString &message);
    void setProductError(const QString &message);

    QLineEdit *quantityField() const { return m_quantity; }
    QLineEdit *supplierField() const { return m_supplier; }
    // Null on the exit form.
    QLineEdit *unitCostField() const { return m_unitCost; }
    ui::AppTopBar *topBar() const { return m_topBar; }
    // The box that opens the product sheet.
    QWidget *productBox() const;
    QLabel *productNameLabel() const { return m_productName; }
    QLabel *productStockLabel() const { return m_productStock; }
    QLabel *dateLabel() const { return m_date; }
    QWidget *stockAfterBox() const { return m_afterBox; }
    QLabel *stockAfterLabel() const { return m_afterValue; }
    QLabel *quantityErrorLabel() const { return m_quantityError; }
    QLabel *unitCostErrorLabel() const { return m_unitCostError; }
    QLabel *productErrorLabel() const { return m_productError; }
    QPushButton *saveButton() const { return m_save; }

private:
    QWidget *buildProductBox();
    QWidget *buildQuantityField(const QString &caption);
    QWidget *buildDateBox();

    Actions m_actions;
    ui::AppTopBar *m_topBar = nullptr;
    internal::PickerBox *m_productBox = nullptr;
    ui::ProductThumb *m_thumb = nullptr;
    QLabel *m_productName = nullptr;
    QLabel *m_productStock = nullptr;
    QLabel *m_productError = nullptr;
    QLineEdit *m_quantity = nullptr;
    QLabel *m_quantityError = nullptr;
    QLabel *m_date = nullptr;
    QLineEdit *m_supplier = nullptr;
    QLineEdit *m_unitCost = nullptr;
    QLabel *m_unitCostError = nullptr;
    QWidget *m_afterBox = nullptr;
    QLabel *m_afterValue = nullptr;
    QPushButton *m_save = nullptr;
    bool m_busy = false;
};

} // namespace korvi::stock
