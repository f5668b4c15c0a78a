/*
 * Exports the products that a screen shows as a PDF table, built on a worker thread and handed to
 * a document output. The screen feeds the button through the setters: products, optional counted
 * quantities, a shop-name source and an optional output. A press snapshots all of that state,
 * builds the PDF on a worker from those copies only, then shares the bytes back on this object's
 * thread. `m_busy` blocks a second press until the continuation clears it.
 */
#include "features/common/data_export_button.h"

#include "core/error/error_of.h"
#include "core/export/data_export_pdf.h"
#include "core/live/future_result.h"
#include "core/live/when_finished.h"
#include "core/receipt/ticket_style.h"
#include "data/local/tables/product_quantity.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/documents/desktop_document_output.h"
#include "ui/icon_tile_button.h"
#include "ui/on_worker.h"
#include "ui/snack_bar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include <stdexcept>

namespace korvi::common {

namespace {

// Built once and shared by the tooltip, the accessible name and the text button.
const QString &exportLabel()
{
    static const QString label = QStringLiteral("Exporter en PDF");
    return label;
}

// Keeps only the fields the export table needs. The stock is read through `ProductQuantity` in
// thousandths.
core::exporting::DataExportProduct exportedProduct(const data::Product &product)
{
    return core::exporting::DataExportProduct{product.id, data::productDisplayName(product), product.attributes,
                                              product.salePrice, data::ProductQuantity(product).stockMilli()};
}

} // namespace

DataExportButton::DataExportButton(const QString &title, bool includePrice, bool iconOnly, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_includePrice(includePrice)
{
    // The tile and the push button both end up in `m_button`, so the rest of the class treats them
    // alike through `QAbstractButton`.
    if (iconOnly) {
        auto *tile = new ui::IconTileButton(QByteArray(ui::icons::pdfDocument), 40, 20, this);
        tile->setToolTip(exportLabel());
        tile->setAccessibleName(exportLabel());
        m_button = tile;
    } else {
        auto *button = new QPushButton(exportLabel(), this);
        button->setProperty("kind", QStringLiteral("secondary"));
        button->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::pdfDocument), 18, ui::colors::ink, 2.0)));
        button->setCursor(Qt::PointingHandCursor);
        m_button = button;
    }
    m_button->setObjectName(QStringLiteral("dataExportButton"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    connect(m_button, &QAbstractButton::clicked, this, &DataExportButton::exportPdf);
}

DataExportButton::~DataExportButton() = default;

void DataExportButton::setProducts(QList<data::Product> products)
{
    m_products = std::move(products);
}

void DataExportButton::setCountedMilli(std::optional<QHash<QString, qint64>> countedMilli)
{
    m_countedMilli = std::move(countedMilli);
}

void DataExportButton::setShopNameSource(std::function<std::optional<QString>()> shopName)
{
    m_shopName = std::move(shopName);
}

void DataExportButton::setOutput(std::shared_ptr<core::document::DocumentOutput> output)
{
    m_output = std::move(output);
}

// The flag and the button's enabled state always change together. `exportPdf` relies on the flag,
// because `exportPdf` can also be called directly, not only by a click.
void DataExportButton::setBusy(bool busy)
{
    m_busy = busy;
    m_button->setEnabled(!busy);
}

void DataExportButton::exportPdf()
{
    // A second call while a PDF is being written is dropped, not queued.
    if (m_busy)
        return;
    setBusy(true);
    // Taken before any work starts, so the continuation can tell whether this widget still exists.
    const QPointer<DataExportButton> self(this);
    // With no shop-name source set, `nullopt` is passed and `ticketShopName` picks the name to
    // print.
    const QString shopName = core::receipt::ticketShopName(m_shopName ? m_shopName() : std::nullopt);
    // What the screen shows now: a change while the dialog is open is not exported.
    QList<core::exporting::DataExportProduct> products;
    products.reserve(m_products.size());
    for (const data::Product &product : m_products)
        products.append(exportedProduct(product));
    // Copied by value so that the worker never reads members, which the screen may reset
    // meanwhile.
    const std::optional<QHash<QString, qint64>> counted = m_countedMilli;
    // Resolved at press time: without an injected output, the desktop output is created over the
    // current top-level window.
    std::shared_ptr<core::document::DocumentOutput> output =
        m_output ? m_output : std::make_shared<ui::DesktopDocumentOutput>(window());

    // The same moment is used for the PDF's date and for its file name, so the two always match.
    const QDateTime now = QDateTime::currentDateTime();

    // Laying out a table of thousands of products takes longer than a frame: the PDF is
    // written on a worker while the button shows its busy state, then shared here,
    // where the dialog belongs.
    const QFuture<QByteArray> written = ui::onWorker([products, counted, shopName, now, includePrice = m_includePrice,
                                                      title = m_title] {
        // A missing theme becomes an exception inside the future, and the continuation reports it
        // as a failed export.
        const std::optional<core::exporting::DocumentTheme> theme = core::exporting::DocumentTheme::loadBundled();
        if (!theme)
            throw std::runtime_error("the document fonts cannot be loaded");
        const core::exporting::DataExportTable table = core::exporting::dataExportTable(products, includePrice, counted);
        return core::exporting::buildDataExportPdf({now, table.columns, table.rows, shopName, title}, *theme);
    });
    // The output is captured by value, so the shared pointer keeps it alive for the share even if
    // `setOutput` replaces it in the meantime.
    core::whenFinished(written, this, [this, self, output, now](QFuture<QByteArray> pdf) {
        core::document::OutputResult result = core::document::OutputResult::Failed;
        // Result starts as `Failed`: a worker exception logs and still shows the snack bar, while
        // any other `share` result shows nothing.
        if (const std::exception_ptr error = core::errorOf(pdf))
            core::logError("exporting the shown products failed:", error);
        else
            result = core::document::runOutputAction("exporting the shown products", [&] {
                return output->share(pdf.result(), core::exporting::dataExportFileName(now));
            });
        // The screen may have been closed while the dialog was open.
        if (!self)
            return;
        if (result == core::document::OutputResult::Failed)
            ui::SnackBar::showMessage(this, core::exporting::dataExportFailedMessage());
        setBusy(false);
    });
}

} // namespace korvi::common
