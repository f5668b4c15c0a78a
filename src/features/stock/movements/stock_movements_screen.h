/*
 * Declares the administrator-only stock movements screen: a widget that keeps a chosen period,
 * type group and optional product, holds live sources of products, users and movements, and shows
 * in and out totals, a list model and two export buttons. The public setters and pickProduct
 * change that selection. Private helpers rebuild the view, watch the movements of a date range,
 * collect product-name, user-name and receipt-number lookups, and run an export of a given kind
 * through a document output. While an export runs, isExporting reports true.
 */
#pragma once

#include "core/document/document_output.h"
#include "core/live/live_source.h"
#include "core/stock/movement_totals.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/stock_movements_table.h"
#include "data/local/tables/users_table.h"
#include "features/stock/movements/movement_journal.h"
#include "ui/screen_action.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <exception>
#include <memory>
#include <optional>

class QLabel;
class QListView;
class QPushButton;
class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
template<class T>
class AsyncEntry;
} // namespace korvi::app

namespace korvi::ui {
class AmountText;
class ChoiceChip;
} // namespace korvi::ui

namespace korvi::stock {

class MovementListModel;
namespace internal {
class PickerBox;
}

// "/stock/movements": the stock movements of a period (today, the last seven days,
// this month, last month), optionally of one product and of one kind, with the
// quantities in and out and the value of the exits; exported as a PDF or a CSV file.
// Only an administrator sees it; anyone else reads "Réservé à l'administrateur".
class StockMovementsScreen : public QWidget
{
    Q_OBJECT

public:
    // The container and router are stored as references, not copies, so both must outlive the
    // screen; productId may be absent.
    StockMovementsScreen(app::AppContainer &container, app::Router &router, std::optional<QString> productId,
                         QWidget *parent = nullptr);
    ~StockMovementsScreen() override;

    // Where the exports go; the desktop's dialogs unless set.
    void setOutput(std::shared_ptr<core::document::DocumentOutput> output);

    JournalPeriod period() const { return m_period; }
    const QString &typeGroup() const { return m_typeGroup; }
    const std::optional<QString> &productId() const { return m_productId; }
    bool isExporting() const { return m_exporting; }
    const core::MovementTotals &totals() const { return m_totals; }

    void setPeriod(JournalPeriod period);
    void setTypeGroup(const QString &typeGroup);
    void pickProduct();
    void exportPdf();
    void exportCsv();

    // Child widgets exposed by pointer; each stays null, and each chip list stays empty, until the
    // screen builds it.
    const QList<ui::ChoiceChip *> &periodChips() const { return m_periodChips; }
    const QList<ui::ChoiceChip *> &typeChips() const { return m_typeChips; }
    internal::PickerBox *productBox() const { return m_productBox; }
    QLabel *productLabel() const { return m_productLabel; }
    QLabel *inLabel() const { return m_in; }
    QLabel *outLabel() const { return m_out; }
    ui::AmountText *lossAmount() const { return m_loss; }
    QPushButton *pdfButton() const { return m_pdf; }
    QPushButton *csvButton() const { return m_csv; }
    QLabel *countLabel() const { return m_count; }
    QLabel *emptyLabel() const { return m_empty; }
    QListView *listView() const { return m_list; }
    MovementListModel *model() const { return m_model; }
    QLabel *adminOnlyLabel() const { return m_adminOnly; }

private:
    // Selects the document format that runExport and exportRows produce.
    enum class ExportKind { pdf, csv };

    QWidget *buildContent();
    QWidget *buildFigures();
    void rebuild();
    void watchSelection(const core::DateTimeRange &range);
    QHash<QString, QString> productNames() const;
    QHash<QString, QString> userNames() const;
    QHash<QString, qint64> receiptNumbers(const core::DateTimeRange &range) const;
    void runExport(ExportKind kind);
    void exportRows(ExportKind kind, const QDateTime &now, const QList<core::exporting::MovementExportRow> &rows);
    ui::ActionHooks exportHooks();
    void setExporting(bool exporting);
    // Returns a reference rather than a pointer, so callers always get an output to write to.
    core::document::DocumentOutput &output();

    app::AppContainer &m_container;
    app::Router &m_router;
    // Null until setOutput is called; while it is unset, exports use the desktop's dialogs as
    // setOutput's comment states.
    std::shared_ptr<core::document::DocumentOutput> m_output;

    // Initial selection: the current month, the type group "all", no product, and no export under
    // way.
    JournalPeriod m_period = JournalPeriod::month;
    QString m_typeGroup = QStringLiteral("all");
    std::optional<QString> m_productId;
    bool m_exporting = false;
    core::MovementTotals m_totals;

    // Shared handles to live data: two separate product lists, one of every product and one of the
    // active ones, then the users, the movements, and the receipt numbers held in an asynchronous
    // entry.
    std::shared_ptr<core::LiveSource<QList<data::Product>>> m_allProducts;
    std::shared_ptr<core::LiveSource<QList<data::Product>>> m_activeProducts;
    std::shared_ptr<core::LiveSource<QList<data::User>>> m_users;
    std::shared_ptr<core::LiveSource<QList<data::StockMovement>>> m_movements;
    std::shared_ptr<app::AsyncEntry<QHash<QString, qint64>>> m_receipts;
    // Range, product and group recorded beside the movement source; the range and the product
    // start as empty optionals.
    std::optional<core::DateTimeRange> m_watchedRange;
    std::optional<QString> m_watchedProduct;
    QString m_watchedGroup;

    // Non-owning pointers into the widget tree, all null until built; m_pages and m_listPages are
    // stacked layouts, so each shows one page at a time.
    QStackedLayout *m_pages = nullptr;
    QLabel *m_adminOnly = nullptr;
    QList<ui::ChoiceChip *> m_periodChips;
    QList<ui::ChoiceChip *> m_typeChips;
    internal::PickerBox *m_productBox = nullptr;
    QLabel *m_productLabel = nullptr;
    QLabel *m_in = nullptr;
    QLabel *m_out = nullptr;
    ui::AmountText *m_loss = nullptr;
    QPushButton *m_pdf = nullptr;
    QPushButton *m_csv = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_empty = nullptr;
    QListView *m_list = nullptr;
    QStackedLayout *m_listPages = nullptr;
    MovementListModel *m_model = nullptr;
};

} // namespace korvi::stock
