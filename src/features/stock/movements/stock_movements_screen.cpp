/*
 * Shows the stock movements journal to administrators and exports it as PDF or CSV. The
 * constructor builds two stacked pages (an admin-only notice and the journal) and ties rebuild()
 * to changes in products, users and login. rebuild() works out the period's range, rewires the
 * live movement and receipt sources through watchSelection(), then refreshes the list, totals,
 * chips and labels. Choosing a period, type or product only sets state and calls rebuild().
 * Exports run as chained asynchronous actions that reload the data, and m_exporting keeps a second
 * one from starting.
 */
#include "features/stock/movements/stock_movements_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/container/movement_types.h"
#include "core/export/text_file_export.h"
#include "core/format/quantity_format.h"
#include "core/live/when_finished.h"
#include "core/receipt/ticket_style.h"
#include "features/stock/movements/movement_card_delegate.h"
#include "features/stock/movements/movement_list_model.h"
#include "features/stock/entry_exit/product_choice_sheet.h"
#include "features/stock/stock_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/amount_text.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/choice_chip.h"
#include "ui/documents/desktop_document_output.h"
#include "ui/elided_label.h"
#include "ui/icon_tile_button.h"
#include "ui/on_worker.h"
#include "ui/plain_widgets.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::stock {

using internal::styledLabel;

namespace {

// Colours of the in, out and loss figures.
constexpr QColor kInGreen{0x1F, 0x8A, 0x5B};
constexpr QColor kOutRed{0xE2, 0x3D, 0x5A};
constexpr QColor kLossOrange{0xE8, 0x9A, 0x2C};

// Wraps a caption and a value widget in a white card; used for the three totals.
QWidget *figure(const QString &caption, QWidget *value)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(styledLabel(caption, ui::AppText::po(600, 12, ui::colors::mutedGrey)));
    column->addWidget(value);
    return new ui::AppCard(body, 14, ui::colors::white, 14);
}

// A secondary button with an 18 px ink icon, used for both exports.
QPushButton *exportButton(const QString &text, const char *icon, const QString &name)
{
    QPushButton *button = ui::kindButton(text, ui::buttonKind::secondary, name, 48);
    button->setIcon(ui::AppIcon::pixmap(QByteArray(icon), 18, ui::colors::ink));
    button->setIconSize(QSize(18, 18));
    return button;
}

} // namespace

// An optional product id narrows the journal to one product from the start.
StockMovementsScreen::StockMovementsScreen(app::AppContainer &container, app::Router &router,
                                           std::optional<QString> productId, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_productId(std::move(productId))
    , m_allProducts(container.allProductsProvider())
    , m_activeProducts(container.activeProductsProvider())
    , m_users(container.activeUsersProvider())
{
    setObjectName(QStringLiteral("stock-movements-screen"));
    // Page 0 is the admin-only notice and page 1 the journal. rebuild() picks the page by role.
    m_pages = new QStackedLayout(this);
    m_adminOnly = styledLabel(l10n::AppLocalizations::of().adminOnly(), ui::AppText::po(600, 15, ui::colors::mutedGrey),
                              QStringLiteral("movements-admin-only"));
    m_adminOnly->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(m_adminOnly);
    m_pages->addWidget(buildContent());

    // Product and user lists feed the names shown in rows, so their changes rebuild. The movement
    // and receipt sources are connected later, in watchSelection().
    for (const auto &source : {std::static_pointer_cast<core::LiveSourceBase>(m_allProducts),
                               std::static_pointer_cast<core::LiveSourceBase>(m_users)})
        connect(source.get(), &core::LiveSourceBase::changed, this, &StockMovementsScreen::rebuild);
    // A login change can switch between the notice and the journal.
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this,
            &StockMovementsScreen::rebuild);
    // For an admin, this first rebuild creates the movement source before anything reads
    // m_movements.
    rebuild();
}

StockMovementsScreen::~StockMovementsScreen() = default;

// Replaces where exports go. Without a replacement, output() creates a desktop output on first
// use.
void StockMovementsScreen::setOutput(std::shared_ptr<core::document::DocumentOutput> output)
{
    m_output = std::move(output);
}

core::document::DocumentOutput &StockMovementsScreen::output()
{
    // Created lazily so the output gets the widget's window as it is at the time of the first
    // export.
    if (!m_output)
        m_output = std::make_shared<ui::DesktopDocumentOutput>(window());
    return *m_output;
}

QWidget *StockMovementsScreen::buildContent()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *top = new ui::AppTopBar(texts.movementsTitle());
    top->setOnBack([this] { internal::leave(m_router); });
    top->backButton()->setObjectName(QStringLiteral("movements-back"));

    auto *periods = new QButtonGroup(this);
    QList<QWidget *> periodWidgets;
    for (const JournalPeriod period : journalPeriods) {
        auto *chip = new ui::ChoiceChip(journalPeriodLabel(period));
        // Chips are named by the enum's integer value, e.g. "movements-period-0" for today.
        chip->setObjectName(QStringLiteral("movements-period-%1").arg(int(period)));
        periods->addButton(chip);
        // Each chip sets the period and rebuilds; its checked state is then set again from
        // m_period.
        connect(chip, &QAbstractButton::clicked, this, [this, period] { setPeriod(period); });
        m_periodChips.append(chip);
        periodWidgets.append(chip);
    }
    auto *types = new QButtonGroup(this);
    QList<QWidget *> typeWidgets;
    for (const QString &group : journalTypeGroups()) {
        auto *chip = new ui::ChoiceChip(journalTypeLabel(group));
        chip->setObjectName(QStringLiteral("movements-type-") + group);
        types->addButton(chip);
        connect(chip, &QAbstractButton::clicked, this, [this, group] { setTypeGroup(group); });
        m_typeChips.append(chip);
        typeWidgets.append(chip);
    }

    auto *productContent = new QWidget;
    auto *productRow = new QHBoxLayout(productContent);
    productRow->setContentsMargins(0, 0, 0, 0);
    m_productLabel = new ui::ElidedLabel;
    m_productLabel->setObjectName(QStringLiteral("movements-product-name"));
    ui::AppText::po(600, 14).applyTo(m_productLabel);
    productRow->addWidget(m_productLabel, 1);
    productRow->addWidget(new ui::AppIcon(QByteArray(ui::icons::chevronDown), 20, ui::colors::faintGrey));
    // The whole product row sits inside a clickable box that opens the product picker.
    m_productBox = new internal::PickerBox(productContent);
    m_productBox->setObjectName(QStringLiteral("movements-product"));
    connect(m_productBox, &QAbstractButton::clicked, this, &StockMovementsScreen::pickProduct);

    m_pdf = exportButton(texts.movementsExportPdf(), ui::icons::pdfDocument, QStringLiteral("movements-export-pdf"));
    m_csv = exportButton(texts.movementsExportCsv(), ui::icons::table, QStringLiteral("movements-export-csv"));
    connect(m_pdf, &QPushButton::clicked, this, &StockMovementsScreen::exportPdf);
    connect(m_csv, &QPushButton::clicked, this, &StockMovementsScreen::exportCsv);
    auto *exports = new QHBoxLayout;
    exports->setSpacing(10);
    exports->addWidget(m_pdf, 1);
    exports->addWidget(m_csv, 1);

    m_count = styledLabel(QString(), ui::AppText::po(700, 13, ui::colors::bodyGrey), QStringLiteral("movements-count"));
    m_empty = styledLabel(texts.movementsEmpty(), ui::AppText::po(500, 14, ui::colors::mutedGrey),
                          QStringLiteral("movements-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_model = new MovementListModel(this);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("movements-list"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new MovementCardDelegate(m_model, m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    auto *listArea = new QWidget;
    m_listPages = new QStackedLayout(listArea);
    m_listPages->addWidget(m_empty);
    m_listPages->addWidget(m_list);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 12);
    column->setSpacing(14);
    column->addWidget(top);
    column->addWidget(internal::chipRow(periodWidgets));
    column->addWidget(internal::chipRow(typeWidgets));
    column->addWidget(m_productBox);
    column->addWidget(buildFigures());
    column->addLayout(exports);
    column->addWidget(m_count);
    column->addWidget(listArea, 1);
    return content;
}

QWidget *StockMovementsScreen::buildFigures()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_in = styledLabel(QString(), ui::AppText::po(800, 18, kInGreen), QStringLiteral("movements-in"));
    m_out = styledLabel(QString(), ui::AppText::po(800, 18, kOutRed), QStringLiteral("movements-out"));
    m_loss = new ui::AmountText(0, 18, 12, kLossOrange);
    m_loss->setObjectName(QStringLiteral("movements-loss"));
    auto *figures = new QWidget;
    auto *row = new QHBoxLayout(figures);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(figure(texts.movementsIn(), m_in), 1);
    row->addWidget(figure(texts.movementsOut(), m_out), 1);
    row->addWidget(figure(texts.movementsLossValue(), m_loss), 1);
    return figures;
}

void StockMovementsScreen::setPeriod(JournalPeriod period)
{
    m_period = period;
    rebuild();
}

void StockMovementsScreen::setTypeGroup(const QString &typeGroup)
{
    m_typeGroup = typeGroup;
    rebuild();
}

// Creates a new live movement source only when the range, product or type group differs from the
// last call; otherwise the current source keeps feeding rebuild(). The receipt source depends on
// the range alone and is replaced only when the range moves. Disconnecting an old source first
// keeps it from calling rebuild() again.
void StockMovementsScreen::watchSelection(const core::DateTimeRange &range)
{
    if (m_movements && m_watchedRange == range && m_watchedProduct == m_productId && m_watchedGroup == m_typeGroup)
        return;
    if (m_movements)
        disconnect(m_movements.get(), nullptr, this, nullptr);
    m_movements = m_container.stockMovementsProvider({range.start, range.end, m_productId, m_typeGroup});
    connect(m_movements.get(), &core::LiveSourceBase::changed, this, &StockMovementsScreen::rebuild);
    // Compared before m_watchedRange is updated below, so this check must stay ahead of those
    // assignments.
    if (m_watchedRange != range) {
        if (m_receipts)
            disconnect(m_receipts.get(), nullptr, this, nullptr);
        m_receipts = m_container.receiptNumbersProvider(range);
        connect(m_receipts.get(), &core::LiveSourceBase::changed, this, &StockMovementsScreen::rebuild);
    }
    m_watchedRange = range;
    m_watchedProduct = m_productId;
    m_watchedGroup = m_typeGroup;
}

QHash<QString, QString> StockMovementsScreen::productNames() const
{
    QHash<QString, QString> names;
    // Until the source has a value the map stays empty, and rows show "—".
    if (m_allProducts->value().hasValue()) {
        for (const data::Product &product : m_allProducts->value().value())
            names.insert(product.id, data::productDisplayName(product));
    }
    return names;
}

QHash<QString, QString> StockMovementsScreen::userNames() const
{
    QHash<QString, QString> names;
    if (m_users->value().hasValue()) {
        for (const data::User &user : m_users->value().value())
            names.insert(user.id, user.name);
    }
    return names;
}

QHash<QString, qint64> StockMovementsScreen::receiptNumbers(const core::DateTimeRange &range) const
{
    // Receipts come back only for the range their source was loaded for. Any other range, or a
    // source without a value yet, gives an empty map.
    if (m_receipts && m_watchedRange == range && m_receipts->value().hasValue())
        return m_receipts->value().value();
    return {};
}

void StockMovementsScreen::rebuild()
{
    // A non-admin sees the notice, and nothing below runs, so no movement source is created.
    const bool admin = m_container.authControllerProvider().state().isAdmin();
    m_pages->setCurrentIndex(admin ? 1 : 0);
    if (!admin)
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The range is recomputed from the clock on every rebuild, so "today" follows the current
    // time.
    const core::DateTimeRange range = journalRange(m_period, m_container.clockProvider()());
    watchSelection(range);

    // A source without a value yet is treated as no movements.
    const QList<data::StockMovement> movements =
        m_movements->value().hasValue() ? m_movements->value().value() : QList<data::StockMovement>();
    const QHash<QString, QString> names = productNames();
    m_model->setEntries(journalEntries(movements, names, userNames(), receiptNumbers(range)));

    // Totals come from the same movements as the list, using the quantity in thousandths, the type
    // and the unit cost.
    QList<core::MovementTotalsRecord> records;
    records.reserve(movements.size());
    for (const data::StockMovement &movement : movements)
        records.append({movementQtyMilli(movement), movement.type, movement.unitCost});
    m_totals = core::computeMovementTotals(records);
    m_in->setText(QStringLiteral("+") + core::formatQty(m_totals.inMilli));
    m_out->setText(QStringLiteral("-") + core::formatQty(m_totals.outMilli));
    m_loss->setAmount(m_totals.exitValue);

    // Chips are checked again from state, in the order they were built from journalPeriods and
    // journalTypeGroups().
    for (int i = 0; i < m_periodChips.size(); ++i)
        m_periodChips[i]->setChecked(journalPeriods[i] == m_period);
    const QStringList groups = journalTypeGroups();
    for (int i = 0; i < m_typeChips.size(); ++i)
        m_typeChips[i]->setChecked(groups[i] == m_typeGroup);
    // A chosen product missing from the names shows "—"; no product shows the all-products label.
    m_productLabel->setText(m_productId ? names.value(*m_productId, QStringLiteral("—")) : texts.movementsAllProducts());
    m_count->setText(texts.movementsCount(movements.size()));
    // No movements shows the empty label (page 0); otherwise the list.
    m_listPages->setCurrentIndex(movements.isEmpty() ? 0 : 1);
}

// Offers only active products. A null result leaves the choice as it is; an empty id means all
// products; any other id narrows the journal.
void StockMovementsScreen::pickProduct()
{
    const QList<data::Product> products =
        m_activeProducts->value().hasValue() ? m_activeProducts->value().value() : QList<data::Product>();
    // The continuation is tied to this widget as its context.
    core::whenFinished(chooseProduct(this, products, m_productId, true), this,
                       [this](QFuture<std::optional<QString>> chosen) {
                           const std::optional<QString> id = chosen.result();
                           if (!id)
                               return;
                           m_productId = id->isEmpty() ? std::nullopt : id;
                           rebuild();
                       });
}

void StockMovementsScreen::exportPdf()
{
    runExport(ExportKind::pdf);
}

void StockMovementsScreen::exportCsv()
{
    runExport(ExportKind::csv);
}

// Both export buttons drop to half opacity while busy and return to full otherwise.
void StockMovementsScreen::setExporting(bool exporting)
{
    m_exporting = exporting;
    internal::dim(m_pdf, exporting ? 0.5 : 1.0);
    internal::dim(m_csv, exporting ? 0.5 : 1.0);
}

// Exports load fresh data rather than the list on screen: first the movements for the range,
// product and type group, then all products including deleted ones, so removed products still get
// a name. Receipts and users are taken from the live sources at the moment of the click.
void StockMovementsScreen::runExport(ExportKind kind)
{
    // A click while an export is running is dropped.
    if (m_exporting)
        return;
    // One moment gives the period, the generation time and the file stamp.
    const QDateTime now = m_container.clockProvider()();
    const core::DateTimeRange range = journalRange(m_period, now);
    const QHash<QString, qint64> receipts = receiptNumbers(range);
    const QHash<QString, QString> users = userNames();
    const std::shared_ptr<data::ProductsRepository> products = m_container.productsRepositoryProvider();
    const ui::ActionHooks hooks = exportHooks();
    // The first action loads the movements, and its success step starts the second, which loads
    // the products. The later steps capture by value because they run after this method returns.
    ui::runAction(
        this,
        [&] {
            return m_container.stockRepositoryProvider()->movementsIn(range.end, m_productId, range.start,
                                                                      app::movementTypesFor(m_typeGroup));
        },
        [=, this](const QList<data::StockMovement> &movements) {
            ui::runAction(
                this, products->allIncludingDeleted(),
                [=, this](const QList<data::Product> &all) {
                    QHash<QString, QString> names;
                    for (const data::Product &product : all)
                        names.insert(product.id, data::productDisplayName(product));
                    QList<core::exporting::MovementExportRow> rows;
                    // Rows are resolved against the full product list, not the screen's live
                    // names.
                    for (const JournalEntry &entry : journalEntries(movements, names, users, receipts))
                        rows.append(entry.row);
                    exportRows(kind, now, rows);
                },
                hooks);
        },
        hooks);
}

ui::ActionHooks StockMovementsScreen::exportHooks()
{
    // Every step of an export shows the busy buttons; any failure reads the same.
    return {.busy = [this](bool busy) { setExporting(busy); },
            .failed
            = [this](const QString &) { ui::SnackBar::showMessage(this, core::exporting::exportFailedMessage()); }};
}

// CSV is built and shared in place and clears the busy state here. PDF first loads the settings
// for the shop name, then builds on a worker and shares the result, without calling setExporting
// itself.
void StockMovementsScreen::exportRows(ExportKind kind, const QDateTime &now,
                                      const QList<core::exporting::MovementExportRow> &rows)
{
    const core::exporting::MovementExportL10n labels;
    if (kind == ExportKind::csv) {
        const QString csv = core::exporting::buildMovementsCsv(labels, rows);
        const core::exporting::ExportOutcome outcome =
            core::exporting::shareCsvFile(output(), csv, core::exporting::movementsFileName(now, QStringLiteral(".csv")));
        // Only a saved outcome shows its path; other outcomes show no message here.
        if (const auto *saved = std::get_if<core::exporting::ExportSaved>(&outcome))
            ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().exportSavedTo(saved->path));
        setExporting(false);
        return;
    }
    // The labels are read now, from the period and type of this moment, before the settings load.
    const QString periodLabel = journalPeriodLabel(m_period);
    const QString typeLabel = journalTypeLabel(m_typeGroup);
    const ui::ActionHooks hooks = exportHooks();
    ui::runAction(
        this, m_container.settingsRepositoryProvider()->get(),
        [=, this](const std::optional<data::Setting> &settings) {
            // The inputs are copied into the worker lambda, so the build reads its own values.
            core::exporting::MovementExportPdfInputs inputs;
            inputs.typeFilterLabel = typeLabel;
            inputs.generatedAt = now;
            inputs.l10n = labels;
            inputs.periodLabel = periodLabel;
            inputs.rows = rows;
            // With no settings, ticketShopName gets no name.
            inputs.shopName
                = core::receipt::ticketShopName(settings ? std::optional(settings->shopName) : std::nullopt);
            // The PDF totals come from the exported rows, not from m_totals on screen.
            inputs.totals = core::exporting::movementExportTotals(rows);
            // Laying out a long journal takes more than a frame: on a worker.
            ui::runAction(
                this, ui::onWorker([inputs] { return core::exporting::buildMovementsPdf(inputs); }),
                [this, now](const QByteArray &pdf) {
                    // The file name uses the same moment as the PDF's generation time.
                    output().share(pdf, core::exporting::movementsFileName(now, QStringLiteral(".pdf")));
                },
                hooks);
        },
        hooks);
}

} // namespace korvi::stock
