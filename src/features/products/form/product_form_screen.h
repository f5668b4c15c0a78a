#pragma once

#include "core/stock/product_attributes.h"
#include "data/photo/photo_service.h"
#include "ui/screen_action.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::core {
template<class T>
class LiveSource;
namespace document {
class DocumentOutput;
}
} // namespace korvi::core

namespace korvi::data {
struct Category;
struct Product;
} // namespace korvi::data

namespace korvi::products {

class PhotoDrafts;
class ProductFormView;

// What the form needs of the desktop besides the container; defaults for the program.
struct ProductFormOptions
{
    // Asks for a picture file to use as the photo; none when cancelled. The desktop's
    // open dialog limited to JPG and PNG pictures by default.
    std::function<std::optional<QString>(QWidget *parent)> chooseImageFile;
    // Where the label screen prints and shares; the desktop's dialogs by default.
    std::function<std::shared_ptr<core::document::DocumentOutput>(QWidget *parent)> documentOutput;
    // Stores the picked photo in the shop's photo folder.
    data::PhotoService photos{data::PhotoService::Clock{}};
};

// The one screen on which a product is created ("/products/new") or edited
// ("/products/edit/:id"). It loads the product in editing mode, keeps the values
// being edited (the text boxes of its ProductFormView, the category, the photo and
// the characteristics), checks them at save, then creates or updates the product and
// closes. It opens the category picker and editor, the photo dialog, the code entry
// and the label screen, the last two as pages over itself.
//
// Nothing is stored before a save; the stock is written only on creation. A failed
// read or write is told in French and gives the controls back; a product that no
// longer exists (no row, or deleted) is said so and never reported as saved. Photos
// picked and then replaced, removed or left unsaved are deleted again.
class ProductFormScreen : public QWidget
{
    Q_OBJECT

public:
    // The maximum size of a picked photo file, as the form's caption announces.
    static constexpr qint64 maxPhotoBytes = 2 * 1024 * 1024;

    ProductFormScreen(app::AppContainer &container, app::Router &router, std::optional<QString> productId,
                      ProductFormOptions options = {}, QWidget *parent = nullptr);
    ~ProductFormScreen() override;

    bool isEditing() const { return m_productId.has_value(); }
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    // True once a load found no product to edit.
    bool isGone() const { return m_gone; }
    ProductFormView *view() const { return m_view; }
    const std::optional<QString> &categoryId() const { return m_categoryId; }
    const std::optional<QString> &photo() const { return m_photo; }
    const QList<core::ProductAttribute> &attributes() const { return m_attributes; }
    // The page shown over the form (code entry, label screen), or null.
    QWidget *overlay() const { return m_overlay; }

    // The actions of the view's controls.
    void save();
    void remove();
    void editAttribute(std::optional<int> index);
    void removeAttribute(int index);
    void pickCategory();
    void pickPhoto();
    void scanBarcode();
    void openLabel();
    void back();

private:
    void load();
    void fill(const data::Product &product);
    void showForm();
    void showLoadFailure(const QString &text);
    void showGone();
    void addCategory();
    void photoPicked(const QString &name);
    void saveChecked();
    void finishSave();
    ui::ActionHooks saveHooks();
    void setSaving(bool saving);
    void refresh();
    void showOverlay(QWidget *page);
    void closeOverlay();
    void close();
    QWidget *messagePage(QWidget *body, const QString &name);

    app::AppContainer &m_container;
    app::Router &m_router;
    std::optional<QString> m_productId;
    ProductFormOptions m_options;
    std::shared_ptr<core::LiveSource<QList<data::Category>>> m_categories;
    std::shared_ptr<PhotoDrafts> m_drafts;
    QStackedLayout *m_pages;
    ProductFormView *m_view;
    QWidget *m_formPage;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_failurePage = nullptr;
    QWidget *m_gonePage = nullptr;
    QWidget *m_overlay = nullptr;
    std::optional<QString> m_categoryId;
    std::optional<QString> m_photo;
    QList<core::ProductAttribute> m_attributes;
    bool m_loading = false;
    bool m_saving = false;
    bool m_gone = false;
    bool m_closed = false;
};

} // namespace korvi::products
