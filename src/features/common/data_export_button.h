#pragma once

#include "core/document/document_output.h"
#include "data/local/tables/products_table.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;

namespace korvi::common {

// The "Exporter en PDF" button of the product, stock and inventory screens: it turns
// the products the screen shows into an A4 table and hands the PDF to the sharing
// under "korvi_export_<milliseconds>.pdf". While an export runs the button is
// disabled and a press does nothing; a failure shows "Impossible d’exporter le PDF."
// at the bottom of the window.
class DataExportButton : public QWidget
{
    Q_OBJECT

public:
    // `title` heads every page. `includePrice` adds the sale prices; `iconOnly` shows
    // a bare icon with the tooltip instead of an icon and the label.
    DataExportButton(const QString &title, bool includePrice, bool iconOnly, QWidget *parent = nullptr);
    ~DataExportButton() override;

    // The products in the order the screen shows them; set again whenever it changes.
    void setProducts(QList<data::Product> products);
    // On the inventory: the counted quantity of each shown product, in thousandths.
    void setCountedMilli(std::optional<QHash<QString, qint64>> countedMilli);
    // The shop name held by the settings at the moment of a press; none while the
    // settings are not loaded or the shop has none ("Korvi+" is printed then).
    void setShopNameSource(std::function<std::optional<QString>()> shopName);
    // Where the PDF goes; the desktop's sharing from this button's window unless set.
    void setOutput(std::shared_ptr<core::document::DocumentOutput> output);

    bool isBusy() const { return m_busy; }
    QAbstractButton *button() const { return m_button; }

    // The button's action: does nothing while busy.
    void exportPdf();

private:
    void setBusy(bool busy);

    QString m_title;
    bool m_includePrice;
    QAbstractButton *m_button;
    QList<data::Product> m_products;
    std::optional<QHash<QString, qint64>> m_countedMilli;
    std::function<std::optional<QString>()> m_shopName;
    std::shared_ptr<core::document::DocumentOutput> m_output;
    bool m_busy = false;
};

} // namespace korvi::common
