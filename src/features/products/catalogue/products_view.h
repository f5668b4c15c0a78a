#pragma once

#include "features/products/catalogue/catalogue_entry.h"
#include "features/products/catalogue/product_card_item.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace korvi::common {
class DataExportButton;
}

namespace korvi::ui {
class BannerHeader;
class IconTileButton;
} // namespace korvi::ui

namespace korvi::products {

class CategoryChip;
class ProductCardList;

// One chip of the category row: "Tous" has no id.
struct CategoryChipItem
{
    std::optional<QString> icon;
    std::optional<QString> id;
    QString name;

    friend bool operator==(const CategoryChipItem &, const CategoryChipItem &) = default;
};

// What the products list shows, worked out by its screen.
struct ProductsViewState
{
    QList<CategoryChipItem> chips;
    std::optional<QString> selectedCategoryId;
    QList<ProductCardItem> cards;
    CatalogueFigures figures;
    QString shopName;
    QString initials;
};

// The actions of the products list. A missing one removes its control: the screen
// leaves out those the user's role does not allow.
struct ProductsViewActions
{
    std::function<void(const QString &)> searchChanged;
    std::function<void(const std::optional<QString> &)> categorySelected;
    std::function<void()> filter;
    std::function<void()> bell;
    std::function<void()> avatar;
    // Administrators only.
    std::function<void(int)> openProduct;
    std::function<void()> addProduct;
    std::function<void()> addCategory;
    std::function<void(const QString &)> manageCategory;
    std::function<void()> stockEntry;
    std::function<void()> adjustStock;
    std::function<void()> scan;
    std::function<void()> printLabels;
};

// The page of the products list, top to bottom on the page banner: the banner header,
// the export button, the title, the search row, the figures card, the category chips,
// "Mon catalogue" with the product count, the cards (or the empty card), then for an
// administrator the add button and the quick actions. It only lays out what it is
// given; the search field is the one text it keeps.
class ProductsView : public QWidget
{
    Q_OBJECT

public:
    // `exportButton` is placed on the page and owned by it.
    ProductsView(ProductsViewActions actions, common::DataExportButton *exportButton, QWidget *parent = nullptr);

    void setState(const ProductsViewState &state);

    QLineEdit *searchField() const { return m_search; }
    ui::BannerHeader *header() const { return m_header; }
    ProductCardList *cards() const { return m_cards; }
    QWidget *emptyCard() const { return m_empty; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The chips in their order, the add-category chip first when there is one.
    const QList<CategoryChip *> &chips() const { return m_chips; }
    // The chip of a category id ("Tous" for none), or null.
    CategoryChip *chipFor(const std::optional<QString> &id) const;

private:
    QWidget *buildContent(common::DataExportButton *exportButton);
    QWidget *buildSearchRow();
    QWidget *buildFigures();
    QWidget *buildQuickActions();
    void rebuildChips(const QList<CategoryChipItem> &chips);

    ProductsViewActions m_actions;
    QScrollArea *m_scroll;
    ui::BannerHeader *m_header = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_alerts = nullptr;
    QLabel *m_units = nullptr;
    QLabel *m_inStock = nullptr;
    QHBoxLayout *m_chipRow = nullptr;
    QList<CategoryChip *> m_chips;
    QList<CategoryChipItem> m_chipItems;
    QLabel *m_count = nullptr;
    ProductCardList *m_cards = nullptr;
    QWidget *m_empty = nullptr;
};

} // namespace korvi::products
