#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/products_table.h"

#include <QFuture>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;

namespace korvi::common {

// The content of the sheet that picks a product: the title, a search field and the
// active products as the live list holds them (none while it loads), in its order.
// The query is the field's text trimmed and lower-cased; a product is listed when its
// searchable name (name and attribute values), lower-cased, contains it. Clicking a
// row picks that product.
class ProductPickerSheet : public QWidget
{
    Q_OBJECT

public:
    ProductPickerSheet(const QString &title, std::shared_ptr<core::LiveSource<QList<data::Product>>> products,
                       QWidget *parent = nullptr);
    ~ProductPickerSheet() override;

    QLineEdit *searchField() const { return m_search; }
    QListView *listView() const { return m_list; }
    // The products listed now, in order.
    QList<data::Product> listed() const;

signals:
    void picked(const data::Product &product);

private:
    class Model;

    void takeProducts();
    void applyQuery();

    std::shared_ptr<core::LiveSource<QList<data::Product>>> m_products;
    QList<data::Product> m_all;
    QList<QString> m_searchable;
    QLineEdit *m_search;
    QListView *m_list;
    QLabel *m_none;
    Model *m_model;
};

// Opens the picker over the window of `screen`; yields the product clicked, or none
// when the sheet is dismissed.
QFuture<std::optional<data::Product>> pickProduct(QWidget *screen, const QString &title,
                                                  std::shared_ptr<core::LiveSource<QList<data::Product>>> products);

} // namespace korvi::common
