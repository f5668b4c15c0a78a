/*
 * Shows one month's revenue by product behind an administrator gate. The constructor builds the
 * widgets, then watchMonth subscribes to a live source for the shown month's range. Every change
 * of that source, the search text, the sort or the gated user funnels into rebuild. rebuild
 * recomputes the month's figures from the full rows and hands the model the sorted, searched
 * subset. Exports and the twelve-month sheet both read the model's rows, so they follow exactly
 * what the list shows, and m_busy keeps a second export from starting while one runs.
 */
#include "features/revenue/product_revenue_screen.h"

#include "core/export/product_revenue_export.h"
#include "core/export/text_file_export.h"
#include "core/live/ready_future.h"
#include "core/format/ariary.h"
#include "core/receipt/ticket_style.h"
#include "core/reports/period_labels.h"
#include "features/common/document_output_entry.h"
#include "features/common/form_widgets.h"
#include "features/revenue/admin_gate.h"
#include "features/revenue/product_months_sheet.h"
#include "features/revenue/product_revenue_delegate.h"
#include "features/revenue/product_revenue_model.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/choice_chip.h"
#include "ui/icon_tile_button.h"
#include "ui/screen_action.h"
#include "ui/slim_scroll_bar.h"
#include "ui/snack_bar.h"

#include <QButtonGroup>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace korvi::revenue {

namespace {

// A control that cannot act is shown faded to `opacity` (1 restores it).
void fadeTo(QWidget *widget, qreal opacity)
{
    // Opacity 1 or more removes the effect instead of keeping one that does nothing; otherwise a
    // new effect replaces the one installed, which Qt deletes.
    if (opacity >= 1) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    widget->setGraphicsEffect(effect);
}

QPushButton *ghostButton(const QString &text, const char *icon, const QString &name)
{
    QPushButton *button = common::kindButton(text, ui::buttonKind::secondary, name);
    button->setFixedHeight(46);
    button->setIcon(ui::AppIcon::pixmap(QByteArray(icon), 18, ui::colors::ink));
    button->setIconSize(QSize(18, 18));
    return button;
}

struct SortChoice
{
    ProductRevenueSort sort;
    const char *label;
    const char *key;
};

// The order matters: setSort pairs sortChoices[i] with m_sortChips[i], and buildContent appends
// the chips in this same order.
constexpr SortChoice sortChoices[] = {
    {ProductRevenueSort::revenue, "CA", "product-revenue-sort-revenue"},
    {ProductRevenueSort::qty, "Quantité", "product-revenue-sort-qty"},
    {ProductRevenueSort::margin, "Marge", "product-revenue-sort-margin"},
};

} // namespace

ProductRevenueScreen::ProductRevenueScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_month(firstOfMonth(container.clockProvider()()))
{
    setObjectName(QStringLiteral("ProductRevenueScreen"));
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    m_gate = new AdminGate(container.authControllerProvider(), QStringLiteral("product-revenue-admin-only"));
    // The content must exist before watchMonth below, because rebuild writes to its labels, model
    // and stacked pages.
    m_gate->setContent(buildContent());
    fill->addWidget(m_gate);
    // A change of user re-runs watchMonth, so the source is taken or dropped according to what
    // isAdmin now answers.
    connect(m_gate, &AdminGate::userChanged, this, &ProductRevenueScreen::watchMonth);
    watchMonth();
}

ProductRevenueScreen::~ProductRevenueScreen() = default;

QWidget *ProductRevenueScreen::buildContent()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new ui::AppTopBar(QStringLiteral("CA par produit"));
    bar->setObjectName(QStringLiteral("product-revenue-top-bar"));
    bar->setOnBack([this] { back(); });
    bar->backButton()->setObjectName(QStringLiteral("product-revenue-back"));
    column->addWidget(bar);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 4, 16, 12);
    body->setSpacing(12);

    // The month bar.
    auto *months = new QHBoxLayout;
    auto *previous = new ui::IconTileButton(QByteArray(ui::icons::chevronLeft), 40, 20);
    previous->setObjectName(QStringLiteral("product-revenue-previous-month"));
    previous->setCursor(Qt::PointingHandCursor);
    auto *next = new ui::IconTileButton(QByteArray(ui::icons::chevronRight), 40, 20);
    next->setObjectName(QStringLiteral("product-revenue-next-month"));
    next->setCursor(Qt::PointingHandCursor);
    m_previous = previous;
    m_next = next;
    // rebuild disables Next on the current month, and shiftMonth still refuses a future month when
    // it is called directly.
    connect(previous, &QAbstractButton::clicked, this, [this] { shiftMonth(-1); });
    connect(next, &QAbstractButton::clicked, this, [this] { shiftMonth(1); });
    m_monthLabel = ui::styledLabel(QString(), ui::AppText::po(800, 16), QStringLiteral("product-revenue-month"));
    m_monthLabel->setAlignment(Qt::AlignCenter);
    months->addWidget(previous);
    months->addWidget(m_monthLabel, 1);
    months->addWidget(next);
    body->addLayout(months);

    // The month's summary.
    auto *summary = new QWidget;
    auto *summaryRow = new QHBoxLayout(summary);
    summaryRow->setContentsMargins(0, 0, 0, 0);
    auto *totalColumn = new QVBoxLayout;
    totalColumn->setSpacing(2);
    totalColumn->addWidget(ui::styledLabel(QStringLiteral("CA du mois"),
                                           ui::AppText::po(600, 12, ui::colors::mutedGrey)));
    m_total = ui::styledLabel(QString(), ui::AppText::po(800, 22), QStringLiteral("product-revenue-total"));
    totalColumn->addWidget(m_total);
    summaryRow->addLayout(totalColumn, 1);
    m_count = ui::styledLabel(QString(), ui::AppText::po(600, 13, ui::colors::bodyGrey),
                              QStringLiteral("product-revenue-count"));
    summaryRow->addWidget(m_count, 0, Qt::AlignRight | Qt::AlignVCenter);
    body->addWidget(new ui::AppCard(summary, 16));

    // The search.
    m_search = common::outlinedField(QStringLiteral("product-revenue-search"),
                                               QStringLiteral("Rechercher un produit"));
    m_search->addAction(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::search), 18, ui::colors::mutedGrey)),
                        QLineEdit::LeadingPosition);
    // Each keystroke filters the whole month's rows again; the source is not read again.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_query = text;
        rebuild();
    });
    body->addWidget(m_search);

    // The sorts, scrolling sideways when the window is narrow.
    auto *sorts = new QWidget;
    auto *sortRow = new QHBoxLayout(sorts);
    sortRow->setContentsMargins(0, 0, 0, 0);
    sortRow->setSpacing(8);
    sortRow->addWidget(ui::styledLabel(QStringLiteral("Trier par"), ui::AppText::po(600, 13, ui::colors::bodyGrey)));
    // The group keeps one chip checked when the user clicks. setSort also sets each chip, so a
    // sort changed from code shows as well.
    auto *group = new QButtonGroup(this);
    for (const SortChoice &choice : sortChoices) {
        auto *chip = new ui::ChoiceChip(QString::fromUtf8(choice.label));
        chip->setObjectName(QString::fromLatin1(choice.key));
        chip->setChecked(choice.sort == m_sort);
        group->addButton(chip);
        // Each chip captures its own sort value by copy, not the loop reference.
        connect(chip, &QAbstractButton::clicked, this, [this, sort = choice.sort] { setSort(sort); });
        sortRow->addWidget(chip);
        m_sortChips.append(chip);
    }
    sortRow->addStretch(1);
    auto *sortScroll = new QScrollArea;
    sortScroll->setFrameShape(QFrame::NoFrame);
    sortScroll->setWidgetResizable(true);
    sortScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sortScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sortScroll->setWidget(sorts);
    sortScroll->setFixedHeight(sorts->sizeHint().height() + 4);
    sortScroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    body->addWidget(sortScroll);

    // The exports of the list shown.
    auto *exports = new QHBoxLayout;
    exports->setSpacing(10);
    auto *pdf = ghostButton(QStringLiteral("Exporter en PDF"), ui::icons::pdfDocument,
                            QStringLiteral("product-revenue-export-pdf"));
    auto *csv = ghostButton(QStringLiteral("Exporter en Excel"), ui::icons::table,
                            QStringLiteral("product-revenue-export-csv"));
    // true selects PDF and false selects CSV in exportList.
    connect(pdf, &QPushButton::clicked, this, [this] { exportList(true); });
    connect(csv, &QPushButton::clicked, this, [this] { exportList(false); });
    exports->addWidget(pdf, 1);
    exports->addWidget(csv, 1);
    m_exportPdf = pdf;
    m_exportCsv = csv;
    body->addLayout(exports);

    // The products, or the empty month.
    m_model = new ProductRevenueModel(this);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("product-revenue-list"));
    m_list->setModel(m_model);
    // The delegate is given the model, whose month figures the rows' shares and bars are measured
    // against.
    m_list->setItemDelegate(new ProductRevenueDelegate(m_model, m_list));
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::useSlimScrollBar(m_list);
    m_list->setMouseTracking(true);
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // A click anywhere on a row opens that product's twelve months; openMonths checks the row
    // against the model.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { openMonths(index.row()); });
    QLabel *empty = ui::styledLabel(QStringLiteral("Aucune vente ce mois-ci"),
                                    ui::AppText::po(600, 14, ui::colors::mutedGrey),
                                    QStringLiteral("product-revenue-empty"));
    empty->setAlignment(Qt::AlignCenter);
    auto *listArea = new QWidget;
    // Page 0 is the empty-month label and page 1 is the list; these are the indexes rebuild
    // chooses between.
    m_listPages = new QStackedLayout(listArea);
    m_listPages->addWidget(empty);
    m_listPages->addWidget(m_list);
    body->addWidget(listArea, 1);

    column->addLayout(body, 1);
    return content;
}

bool ProductRevenueScreen::isCurrentMonth() const
{
    // Both sides are local midnights of a first day, so equal instants mean the same month.
    return m_month == firstOfMonth(m_container.clockProvider()());
}

void ProductRevenueScreen::shiftMonth(int delta)
{
    // The current month is read from the clock at each click, so a screen left open across a
    // month's end can step into the new month.
    const std::optional<QDateTime> shifted = shiftedMonth(m_month, delta, m_container.clockProvider()());
    if (!shifted)
        return;
    m_month = *shifted;
    watchMonth();
}

void ProductRevenueScreen::setSort(ProductRevenueSort sort)
{
    m_sort = sort;
    for (int i = 0; i < m_sortChips.size(); ++i)
        m_sortChips.at(i)->setChecked(sortChoices[i].sort == sort);
    rebuild();
}

void ProductRevenueScreen::watchMonth()
{
    // The old source is disconnected before it is released, so if it lives on elsewhere its later
    // changes no longer call rebuild for a month not shown.
    if (m_rows)
        disconnect(m_rows.get(), nullptr, this, nullptr);
    m_rows.reset();
    // A cashier's screen reads nothing.
    if (m_gate->isAdmin()) {
        // The range runs from the shown month's first midnight to the next month's: March 1 00:00
        // to April 1 00:00.
        const QDateTime end = m_month.date().addMonths(1).startOfDay();
        m_rows = m_container.productRevenueProvider(core::DateTimeRange{m_month, end});
        connect(m_rows.get(), &core::LiveSourceBase::changed, this, &ProductRevenueScreen::rebuild);
    }
    // rebuild runs even without a source, so a non-administrator sees an empty month rather than
    // stale figures.
    rebuild();
}

void ProductRevenueScreen::rebuild()
{
    m_monthLabel->setText(core::monthLabel(m_month));
    const bool current = isCurrentMonth();
    m_next->setEnabled(!current);
    // Example: on the current month the next button is disabled and faded to 0.35; any earlier
    // month restores it.
    fadeTo(m_next, current ? 0.35 : 1);

    // Loading or failed: an empty month.
    const QList<data::ProductRevenue> rows = m_rows && m_rows->value().hasValue() ? m_rows->value().value()
                                                                                    : QList<data::ProductRevenue>();
    // The figures come from every row before the search, so the total and count stay the month's
    // while the list narrows.
    const MonthFigures figures = monthFigures(rows);
    m_total->setText(core::Ariary::format(figures.total));
    m_count->setText(l10n::AppLocalizations::of().productRevenueSoldCount(figures.count));
    m_model->setRows(sortedProductRevenue(rows, m_sort, m_query), figures);
    // A search that matches nothing also shows the empty-month label.
    m_listPages->setCurrentIndex(m_model->rowCount() == 0 ? 0 : 1);
}

void ProductRevenueScreen::setBusy(bool busy)
{
    m_busy = busy;
    // Both export buttons go down together, so neither format can start while the other runs.
    for (QAbstractButton *button : {m_exportPdf, m_exportCsv}) {
        button->setEnabled(!busy);
        fadeTo(button, busy ? 0.5 : 1);
    }
}

void ProductRevenueScreen::exportList(bool asPdf)
{
    // A second click while an export is in flight is dropped.
    if (m_busy)
        return;
    QList<core::exporting::ProductRevenueExportRow> rows;
    // The export takes the model's rows, so it keeps the current sort and search; the brace order
    // must match ProductRevenueExportRow's member order.
    for (const data::ProductRevenue &row : m_model->rows())
        rows.append({row.margin, row.name, row.qtyMilli, row.revenue});
    const QDate month = m_month.date();
    const core::exporting::ProductRevenueExportL10n labels;
    // The output is a shared pointer captured by the success callbacks, which keeps it alive for
    // as long as those callbacks are held.
    const std::shared_ptr<core::document::DocumentOutput> output = common::documentOutputFor(m_container, this);
    ui::ActionHooks hooks;
    hooks.busy = [this](bool busy) { setBusy(busy); };
    // Whatever went wrong, the screen says the same and stays usable.
    hooks.failed = [this](const QString &) { ui::SnackBar::showMessage(this, core::exporting::exportFailedMessage()); };

    if (!asPdf) {
        // The CSV is built at once on this thread and wrapped in a ready future, so both formats
        // go through runAction with the same hooks.
        const QString fileName = core::exporting::productRevenueFileName(month.year(), month.month(), QStringLiteral(".csv"));
        ui::runAction(
            this, core::readyFuture(core::exporting::buildProductRevenueCsv(labels, rows)),
            [this, output, fileName](const QString &csv) {
                const core::exporting::ExportOutcome outcome = core::exporting::shareCsvFile(*output, csv, fileName);
                // Only a saved outcome carries a path to show; any other outcome shows nothing
                // here.
                if (const auto *saved = std::get_if<core::exporting::ExportSaved>(&outcome))
                    ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().exportSavedTo(saved->path));
            },
            std::move(hooks));
        return;
    }
    const QDateTime now = m_container.clockProvider()();
    const QString monthLabel = core::monthLabel(m_month);
    const QString fileName = core::exporting::productRevenueFileName(month.year(), month.month(), QStringLiteral(".pdf"));
    // Writing the PDF takes longer than a frame: it runs on a worker.
    QFuture<QByteArray> pdf = m_container.settingsRepositoryProvider()->get().then(
        QtFuture::Launch::Async, [now, labels, monthLabel, rows](const std::optional<data::Setting> &settings) {
            // The worker uses only the copies captured above and none of the screen's members.
            // With no settings, the shop-name helper is given nullopt.
            const QString shopName =
                core::receipt::ticketShopName(settings ? std::optional(settings->shopName) : std::nullopt);
            return core::exporting::buildProductRevenuePdf(now, labels, monthLabel, rows, shopName);
        });
    ui::runAction(
        this, pdf, [output, fileName](const QByteArray &bytes) { output->share(bytes, fileName); }, std::move(hooks));
}

void ProductRevenueScreen::openMonths(int row)
{
    // The row is a public input, so an index outside the list shown is ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const data::ProductRevenue &product = m_model->rowAt(row);
    ProductMonthsSheet::open(m_container, product.productId, product.name, this);
}

void ProductRevenueScreen::back()
{
    // When there is nothing to pop, the screen falls back to the reports page.
    if (!m_router.pop())
        m_router.go(QStringLiteral("/reports-page"));
}

} // namespace korvi::revenue
