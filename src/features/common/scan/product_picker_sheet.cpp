/*
 * Builds the product picker from a search field, a list view over a private Model, and a "none"
 * label, all fed by a live source of products. takeProducts copies the source's current value into
 * m_all, precomputes a lower-cased searchable name for each product in m_searchable, then calls
 * applyQuery. applyQuery turns the query into a list of indexes into m_all and resets the model
 * with it. The Model holds a reference to m_all plus those indexes, so rows must be dropped before
 * m_all is replaced. A click emits picked, and pickProduct finishes a bottom sheet with that
 * product.
 */
#include "features/common/scan/product_picker_sheet.h"

#include "ui/app_text.h"
#include "ui/plain_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/bottom_sheet.h"

#include <QAbstractListModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

namespace korvi::common {

using namespace Qt::StringLiterals;

// The rows listed: indexes into the sheet's products, shown by display name.
class ProductPickerSheet::Model : public QAbstractListModel
{
public:
    // Keeps a reference to the list, not a copy, so it reads whatever the sheet holds in m_all;
    // the referenced list must stay alive while the model is read.
    explicit Model(const QList<data::Product> &products, QObject *parent)
        : QAbstractListModel(parent)
        , m_products(products)
    {
    }

    // A full reset rather than row inserts or removes, so the view drops every index it held. For
    // example, rows {0, 2} list the first and third products.
    void setRows(QList<qsizetype> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    // `row` is a view row: it goes through m_rows to an index into the products. Callers must pass
    // a row below rowCount(), because neither lookup is checked.
    const data::Product &productAt(int row) const { return m_products[m_rows[row]]; }

    // A flat list: only the invisible root has children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the display role is answered; any other role or a row past the end gives an empty
        // QVariant.
        if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole)
            return {};
        return data::productDisplayName(productAt(index.row()));
    }

private:
    const QList<data::Product> &m_products;
    QList<qsizetype> m_rows;
};

// m_model is built over m_all while it is still empty; takeProducts at the end of the constructor
// fills it.
ProductPickerSheet::ProductPickerSheet(const QString &title,
                                       std::shared_ptr<core::LiveSource<QList<data::Product>>> products,
                                       QWidget *parent)
    : QWidget(parent)
    , m_products(std::move(products))
    , m_search(ui::searchField(u"product-picker-search"_s, l10n::AppLocalizations::of().scanSearchHint()))
    , m_list(new QListView)
    , m_none(ui::styledLabel(l10n::AppLocalizations::of().scanNoProduct(), ui::AppText::body()))
    , m_model(new Model(m_all, this))
{
    setObjectName(u"product-picker"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(ui::styledLabel(title, ui::AppText::po(800, 18)));

    column->addWidget(m_search);

    m_list->setObjectName(u"product-picker-list"_s);
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setMinimumHeight(320);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFrameShape(QFrame::NoFrame);
    // The $ names in the style sheet go through ui::colors::css; hovered and selected rows share
    // one highlight.
    m_list->setStyleSheet(ui::colors::css(
        u"QListView { background: transparent; outline: none; }"
        " QListView::item { padding: 12px 8px; border-bottom: 1px solid $line; color: $ink; }"
        " QListView::item:hover, QListView::item:selected { background: $paleViolet; color: $ink; }"_s));
    ui::AppText::po(500, 14).applyTo(m_list);
    column->addWidget(m_list);
    m_none->setObjectName(u"product-picker-none"_s);
    m_none->setAlignment(Qt::AlignCenter);
    m_none->setMinimumHeight(120);
    column->addWidget(m_none);

    // The clicked view row maps through the model to the product in m_all, so the product matches
    // the current filter.
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex &index) { emit picked(m_model->productAt(index.row())); });
    connect(m_search, &QLineEdit::textChanged, this, &ProductPickerSheet::applyQuery);
    // Each change of the live source retakes the whole list and reapplies the current query, so
    // the text typed in the field keeps filtering the new list.
    connect(m_products.get(), &core::LiveSourceBase::changed, this, &ProductPickerSheet::takeProducts);
    // Fills the list once before showing; if the source has no value yet, the list is empty and
    // the "none" label shows.
    takeProducts();
    m_search->setFocus();
}

ProductPickerSheet::~ProductPickerSheet() = default;

// Copies the products in view order by walking the model's rows, so the result reflects the
// current filter.
QList<data::Product> ProductPickerSheet::listed() const
{
    QList<data::Product> products;
    for (int row = 0; row < m_model->rowCount(); ++row)
        products.append(m_model->productAt(row));
    return products;
}

// Rebuilds m_all and its parallel m_searchable, with index i in one matching index i in the other;
// applyQuery relies on that pairing.
void ProductPickerSheet::takeProducts()
{
    const core::AsyncValue<QList<data::Product>> &value = m_products->value();
    m_model->setRows({}); // no row may point into the list being replaced
    // While the source is still loading or has no value, an empty list is used, not the stale one.
    m_all = value.hasValue() ? value.value() : QList<data::Product>();
    m_searchable.clear();
    m_searchable.reserve(m_all.size());
    for (const data::Product &product : std::as_const(m_all))
        m_searchable.append(data::productSearchableName(product).toLower());
    applyQuery();
}

void ProductPickerSheet::applyQuery()
{
    // For example, typing "  Riz " gives the query "riz", which keeps every product whose
    // searchable name contains "riz"; an empty query keeps every product.
    const QString query = m_search->text().trimmed().toLower();
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < m_all.size(); ++i) {
        if (query.isEmpty() || m_searchable[i].contains(query))
            rows.append(i);
    }
    m_model->setRows(std::move(rows));
    // Exactly one of the list and the "none" label is visible after each query.
    const bool none = m_model->rowCount() == 0;
    m_none->setVisible(none);
    m_list->setVisible(!none);
}

// The content is created without a parent and handed to the BottomSheet. The sheet is the
// connection's context, so the connection ends when the sheet is destroyed.
QFuture<std::optional<data::Product>> pickProduct(QWidget *screen, const QString &title,
                                                  std::shared_ptr<core::LiveSource<QList<data::Product>>> products)
{
    auto *content = new ProductPickerSheet(title, std::move(products));
    auto *sheet = new ui::BottomSheet(content, screen);
    QObject::connect(content, &ProductPickerSheet::picked, sheet,
                     [sheet](const data::Product &product) { sheet->finish(QVariant::fromValue(product)); });
    return sheet->present<data::Product>();
}

} // namespace korvi::common
