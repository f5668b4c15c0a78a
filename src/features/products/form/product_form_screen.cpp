/*
 * Creates or edits one product. A stacked layout switches between the form view, a loading page,
 * error and gone pages, and one overlay at a time, either the scanner or the label screen. In edit
 * mode the product is loaded into the view, and a save first re-reads it to check that it still
 * exists before updating it; a new product is created with the typed stock. Category, attributes
 * and photo live in members and reach the view only through refresh. Picked photos are tracked in
 * a shared PhotoDrafts so unsaved ones are discarded. m_saving blocks repeat actions while a
 * repository call runs, and m_closed, set once by close, stops late callbacks from acting.
 */
#include "features/products/form/product_form_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/format/quantity_format.h"
#include "core/live/future_result.h"
#include "core/live/when_finished.h"
#include "data/local/tables/product_quantity.h"
#include "data/photo/photo_paths.h"
#include "features/common/scan/barcode_scanner_screen.h"
#include "features/products/categories/category_editor_sheet.h"
#include "features/products/form/photo_choice_dialog.h"
#include "features/products/form/photo_drafts.h"
#include "features/products/form/product_attribute_dialog.h"
#include "features/products/form/product_category_picker_sheet.h"
#include "features/products/form/product_form_view.h"
#include "features/products/product_form_widgets.h"
#include "features/products/label/product_label_screen.h"
#include "l10n/app_localizations.h"
#include "ui/app_icons.h"
#include "ui/app_top_bar.h"
#include "ui/confirm_dialog.h"
#include "ui/desktop_page.h"
#include "ui/documents/desktop_document_output.h"
#include "ui/empty_state.h"
#include "ui/error_state.h"
#include "ui/files/file_dialogs.h"
#include "ui/first_field_focus.h"
#include "ui/icon_tile_button.h"
#include "ui/loading_state.h"
#include "ui/number_field_check.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <type_traits>

namespace korvi::products {

using namespace Qt::StringLiterals;

namespace {

// A cancelled file dialog gives an empty path, which becomes none.
std::optional<QString> chooseImageWithDialog(QWidget *parent)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QString path
        = ui::chooseFileToOpen(parent, texts.productFormPhotoFileTitle(), texts.productFormPhotoFileFilter());
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

// Empty hooks fall back to the file dialog above and to a DesktopDocumentOutput on the given
// parent; hooks already set are kept.
ProductFormOptions withDefaults(ProductFormOptions options)
{
    if (!options.chooseImageFile)
        options.chooseImageFile = chooseImageWithDialog;
    if (!options.documentOutput)
        options.documentOutput = [](QWidget *parent) { return std::make_shared<ui::DesktopDocumentOutput>(parent); };
    return options;
}

// A trimmed text, or none when it is empty.
std::optional<QString> optionalText(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// Checks only the file extension, ignoring case: "PHOTO.JPG" passes, while "photo.webp" or a name
// without a suffix fails. The file content is not inspected.
bool isPicture(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"jpg"_s || suffix == u"jpeg"_s || suffix == u"png"_s;
}

} // namespace

// m_drafts is shared so the arrival callback in pickPhoto can keep it alive after this screen is
// gone. m_pages is created with this as its parent, which makes it the screen's layout.
ProductFormScreen::ProductFormScreen(app::AppContainer &container, app::Router &router,
                                     std::optional<QString> productId, ProductFormOptions options, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_productId(std::move(productId))
    , m_options(withDefaults(std::move(options)))
    , m_categories(container.categoriesProvider())
    , m_drafts(std::make_shared<PhotoDrafts>())
    , m_pages(new QStackedLayout(this))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"product-form-screen"_s);
    // A form opens with the focus in its first field.
    new ui::FirstFieldFocus(this);
    // Every action calls back into this screen. openLabel stays empty unless a product is being
    // edited.
    ProductFormActions actions{
        .back = [this] { back(); },
        .pickPhoto = [this] { pickPhoto(); },
        .pickCategory = [this] { pickCategory(); },
        .save = [this] { save(); },
        .remove = [this] { remove(); },
        .scanBarcode = [this] { scanBarcode(); },
        .addAttribute = [this] { editAttribute(std::nullopt); },
        .openLabel = {},
        .editAttribute = [this](int index) { editAttribute(index); },
        .removeAttribute = [this](int index) { removeAttribute(index); },
    };
    if (isEditing())
        actions.openLabel = [this] { openLabel(); };
    m_view = new ProductFormView(isEditing() ? texts.productFormEditTitle() : texts.productFormNewTitle(), isEditing(),
                                 !isEditing(), ProductFormValidators{}, std::move(actions));
    // Defaults for a new product. In edit mode fill() overwrites them once the product loads.
    m_view->purchasePriceField()->setText(u"0"_s);
    m_view->salePriceField()->setText(u"0"_s);
    m_view->stockField()->setText(u"0"_s);
    m_view->thresholdField()->setText(u"5"_s);
    m_formPage = m_view;
    m_pages->addWidget(m_formPage);

    // A change in the categories source re-runs refresh, so a renamed or newly loaded category
    // updates the label.
    connect(m_categories.get(), &core::LiveSourceBase::changed, this, &ProductFormScreen::refresh);
    refresh();
    if (isEditing())
        load();
}

// The drafts can outlive the screen through a pending pick, so they are closed here rather than
// left to their own destructor.
ProductFormScreen::~ProductFormScreen()
{
    // Whatever was picked and not saved goes, including a pick still being written.
    m_drafts->close();
}

// ---- Loading ---------------------------------------------------------------------

void ProductFormScreen::load()
{
    // The loading page is built once and reused when a failed load is retried.
    m_loading = true;
    if (!m_loadingPage) {
        m_loadingPage = new ui::DesktopPage(new ui::LoadingState);
        m_loadingPage->setObjectName(u"product-form-loading"_s);
        m_pages->addWidget(m_loadingPage);
    }
    m_pages->setCurrentWidget(m_loadingPage);
    auto products = m_container.productsRepositoryProvider();
    // The repository handle is captured so it stays alive until the callback runs. A missing
    // product and a soft-deleted one (deletedAt set) both lead to the gone page.
    ui::runAction(this, products->getById(*m_productId),
                  [this, products](const std::optional<data::Product> &product) {
                      m_loading = false;
                      if (!product || product->deletedAt) {
                          showGone();
                          return;
                      }
                      fill(*product);
                      showForm();
                  },
                  {.failed = [this](const QString &text) {
                      m_loading = false;
                      showLoadFailure(text);
                  }});
}

// The stock is shown from the product's milli-quantity. The unit is stored among the attributes:
// it is split out into its own field here, and saveChecked puts it back with withProductUnit.
void ProductFormScreen::fill(const data::Product &product)
{
    m_view->nameField()->setText(product.name);
    m_view->purchasePriceField()->setText(QString::number(product.purchasePrice));
    m_view->salePriceField()->setText(QString::number(product.salePrice));
    m_view->stockField()->setText(core::formatQty(data::ProductQuantity(product).stockMilli()));
    m_view->thresholdField()->setText(QString::number(product.lowStockThreshold));
    m_view->barcodeField()->setText(product.barcode.value_or(QString()));
    const QList<core::ProductAttribute> stored = core::decodeProductAttributes(product.attributes);
    m_view->unitField()->setText(core::productUnit(stored).value_or(QString()));
    m_attributes = core::withoutProductUnit(stored);
    m_categoryId = product.categoryId;
    // The product's existing photo is not a draft, so dropping or replacing it later never
    // discards its file.
    m_photo = product.photoPath;
    refresh();
}

void ProductFormScreen::showForm()
{
    m_pages->setCurrentWidget(m_formPage);
}

// Builds a page with a back bar above body, adds it to the stack and returns it; callers cache the
// result so each page is built once.
QWidget *ProductFormScreen::messagePage(QWidget *body, const QString &name)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 24);
    auto *top = new ui::AppTopBar(l10n::AppLocalizations::of().productFormEditTitle());
    top->setOnBack([this] { back(); });
    top->backButton()->setObjectName(name + u"-back"_s);
    column->addWidget(top);
    column->addWidget(body, 1);
    auto *page = new ui::DesktopPage(content);
    page->setObjectName(name);
    m_pages->addWidget(page);
    return page;
}

void ProductFormScreen::showLoadFailure(const QString &text)
{
    // The error page is built on the first failure only; later failures reuse it.
    if (!m_failurePage)
        m_failurePage = messagePage(new ui::ErrorState([this] { load(); }), u"product-form-error"_s);
    m_pages->setCurrentWidget(m_failurePage);
    ui::SnackBar::showMessage(this, text);
}

void ProductFormScreen::showGone()
{
    // Saving here would update no row and look like a success: the form is not shown.
    m_gone = true;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The gone page is likewise built once and reused.
    if (!m_gonePage)
        m_gonePage = messagePage(new ui::EmptyState(QByteArray(ui::icons::box), texts.productFormGone(),
                                                    texts.productFormGoneHint()),
                                 u"product-form-gone"_s);
    m_pages->setCurrentWidget(m_gonePage);
}

// ---- What the view shows ---------------------------------------------------------

void ProductFormScreen::refresh()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The label defaults to the no-category text. If the id is set but not found among the loaded
    // categories (or they are not loaded yet), that text stays, yet with categoryIsPlaceholder
    // false.
    ProductFormViewState state;
    state.categoryLabel = texts.productFormNoCategory();
    state.categoryIsPlaceholder = !m_categoryId.has_value();
    if (m_categoryId && m_categories->value().hasValue()) {
        for (const data::Category &category : m_categories->value().value()) {
            if (category.id == *m_categoryId)
                state.categoryLabel = category.name;
        }
    }
    // A photo name that PhotoPaths cannot resolve shows as no file.
    state.photoFile = m_photo ? data::PhotoPaths::resolve(*m_photo).value_or(QString()) : QString();
    state.saving = m_saving;
    state.attributes = m_attributes;
    m_view->setState(state);
}

void ProductFormScreen::setSaving(bool saving)
{
    m_saving = saving;
    refresh();
}

// ---- Saving and deleting ---------------------------------------------------------

void ProductFormScreen::save()
{
    // Validation runs before the saving flag is set, so an invalid form leaves the form usable.
    if (m_saving || m_closed)
        return;
    if (!m_view->validate())
        return;
    // For an edit the flag covers the existence check too. A gone product and a failed step
    // (through saveHooks) both clear it.
    setSaving(true);
    if (!isEditing()) {
        saveChecked();
        return;
    }
    // The product may have been deleted since it was read (on this device or by a sync).
    auto products = m_container.productsRepositoryProvider();
    ui::runAction(
        this, products->getById(*m_productId),
        [this, products](const std::optional<data::Product> &product) {
            if (!product || product->deletedAt) {
                setSaving(false);
                ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().productFormGone());
                return;
            }
            saveChecked();
        },
        saveHooks());
}

// Number fields that do not parse as whole numbers are stored as 0. The unit field is folded back
// into the attributes.
void ProductFormScreen::saveChecked()
{
    const ProductFormView &view = *m_view;
    data::ProductFields fields{
        .name = view.nameField()->text().trimmed(),
        .categoryId = m_categoryId,
        .purchasePrice = ui::readWholeNumber(view.purchasePriceField()->text()).value_or(0),
        .salePrice = ui::readWholeNumber(view.salePriceField()->text()).value_or(0),
        .lowStockThreshold = ui::readWholeNumber(view.thresholdField()->text()).value_or(0),
        .barcode = optionalText(view.barcodeField()->text()),
        .photoPath = m_photo,
        .attributes = core::withProductUnit(m_attributes, view.unitField()->text()),
    };
    auto products = m_container.productsRepositoryProvider();
    if (isEditing()) {
        ui::runAction(
            this, products->updateProduct(*m_productId, fields), [this, products] { finishSave(); }, saveHooks());
        return;
    }
    // Only a new product takes the stock field; an update never passes a stock value.
    const qint64 stock = ui::readWholeNumber(view.stockField()->text()).value_or(0);
    ui::runAction(
        this, products->createProduct(fields, stock), [this, products](const data::Product &) { finishSave(); },
        saveHooks());
}

void ProductFormScreen::finishSave()
{
    // Stored: the photo saved with the product stays, the others picked here go. The
    // saving flag stays on: the screen leaves.
    m_drafts->keepOnly(m_photo);
    close();
}

ui::ActionHooks ProductFormScreen::saveHooks()
{
    // The saving flag was set before the first step and stays on after the last: the
    // screen leaves. A failure gives the form back.
    return {.failed = [this](const QString &text) {
        setSaving(false);
        ui::SnackBar::showMessage(this, text);
    }};
}

void ProductFormScreen::remove()
{
    // The guards run again inside the confirm callback, because a save or a close may happen while
    // the dialog is open.
    if (!isEditing() || m_saving || m_closed)
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QFuture<bool> answer = ui::ConfirmDialog::ask(
        this, {.title = texts.productFormDeleteTitle(),
               .message = texts.deleteProductMessage(m_view->nameField()->text().trimmed()),
               .confirmLabel = texts.productFormDelete(),
               .destructive = true});
    core::whenFinished(answer, this, [this](QFuture<bool> done) {
        if (!done.result() || m_saving || m_closed)
            return;
        setSaving(true);
        auto products = m_container.productsRepositoryProvider();
        ui::runAction(
            this, products->softDelete(*m_productId), [this, products] { close(); }, saveHooks());
    });
}

// ---- Characteristics, category, photo --------------------------------------------

void ProductFormScreen::editAttribute(std::optional<int> index)
{
    // An out-of-range index is ignored; none means add.
    if (index && (*index < 0 || *index >= m_attributes.size()))
        return;
    // initial is kept so the callback can tell whether the list changed while the dialog was open.
    const core::ProductAttribute initial = index ? m_attributes.at(*index) : core::ProductAttribute{};
    core::whenFinished(ProductAttributeDialog::ask(this, initial), this,
                       [this, index, initial](QFuture<std::optional<core::ProductAttribute>> done) {
                           const std::optional<core::ProductAttribute> attribute = done.result();
                           if (!attribute)
                               return;
                           // Example: editing row 2 while row 1 is removed leaves a different pair
                           // (or no row) at index 2, so the edit is dropped instead of overwriting
                           // another row.
                           QList<core::ProductAttribute> attributes = m_attributes;
                           // The row edited is found again by its place, if it is still the same.
                           if (!index)
                               attributes.append(*attribute);
                           else if (*index < attributes.size() && attributes.at(*index) == initial)
                               attributes[*index] = *attribute;
                           else
                               return;
                           m_attributes = attributes;
                           refresh();
                       });
}

void ProductFormScreen::removeAttribute(int index)
{
    if (index < 0 || index >= m_attributes.size())
        return;
    // The change is made on a copy and then assigned, and refresh pushes the new list to the view.
    QList<core::ProductAttribute> attributes = m_attributes;
    attributes.removeAt(index);
    m_attributes = attributes;
    refresh();
}

void ProductFormScreen::pickCategory()
{
    // Before the categories load, the picker shows only its fixed rows.
    const QList<data::Category> categories =
        m_categories->value().hasValue() ? m_categories->value().value() : QList<data::Category>();
    core::whenFinished(pickProductCategory(this, categories, m_categoryId), this,
                       [this](QFuture<std::optional<QString>> done) {
                           const std::optional<QString> choice = done.result();
                           if (!choice)
                               return;
                           // The new-category choice opens the editor instead of changing the
                           // selection.
                           if (*choice == ProductCategoryPickerSheet::newChoice) {
                               addCategory();
                               return;
                           }
                           if (*choice == ProductCategoryPickerSheet::noneChoice)
                               m_categoryId.reset();
                           else
                               m_categoryId = *choice;
                           refresh();
                       });
}

void ProductFormScreen::addCategory()
{
    // A created category becomes the product's category at once; a dismissed editor changes
    // nothing.
    core::whenFinished(showCategoryEditor(this), this, [this](QFuture<std::optional<CategoryEditorResult>> done) {
        const std::optional<CategoryEditorResult> result = done.result();
        if (!result)
            return;
        auto categories = m_container.categoriesRepositoryProvider();
        ui::runAction(this, categories->create(result->name, result->icon),
                      [this, categories](const data::Category &created) {
                          m_categoryId = created.id;
                          refresh();
                      });
    });
}

void ProductFormScreen::pickPhoto()
{
    // Photo changes are refused while a save runs, so the photo stored is the one the form showed.
    if (m_saving)
        return;
    core::whenFinished(PhotoChoiceDialog::ask(this, m_photo.has_value()), this,
                       [this](QFuture<std::optional<PhotoChoice>> done) {
                           const std::optional<PhotoChoice> choice = done.result();
                           if (!choice)
                               return;
                           // Removing drops the current photo, which discards its file only when
                           // it was picked in this form.
                           if (*choice == PhotoChoice::remove) {
                               m_drafts->drop(m_photo);
                               m_photo.reset();
                               refresh();
                               return;
                           }
                           // The file chooser returns synchronously. m_closed is checked after it
                           // because the screen may close while it is open.
                           const std::optional<QString> file = m_options.chooseImageFile(this);
                           if (!file || m_closed)
                               return;
                           const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
                           if (!isPicture(*file)) {
                               ui::SnackBar::showMessage(this, texts.productFormPhotoNotImage());
                               return;
                           }
                           if (QFileInfo(*file).size() > maxPhotoBytes) {
                               ui::SnackBar::showMessage(this, texts.productFormPhotoTooLarge());
                               return;
                           }
                           // The draft is followed from the application object: a photo
                           // that lands after the form has gone is still deleted.
                           const QFuture<std::optional<QString>> picked = m_options.photos.pick(file);
                           core::whenFinished(picked, QCoreApplication::instance(),
                                              [drafts = m_drafts](QFuture<std::optional<QString>> landed) {
                                                  // A cancelled future has no result, so resultCount
                                                  // is checked before reading one.
                                                  if (landed.resultCount() > 0 && landed.result())
                                                      drafts->arrived(*landed.result());
                                              });
                           ui::runAction(this, picked, [this](const std::optional<QString> &name) {
                               if (name)
                                   photoPicked(*name);
                           });
                       });
}

// A pick that lands after close is dropped. The previous photo is dropped only when the name
// changes, and drop does nothing for none or for a photo that is not a draft.
void ProductFormScreen::photoPicked(const QString &name)
{
    if (m_closed) {
        m_drafts->drop(name);
        return;
    }
    if (m_photo != name)
        m_drafts->drop(m_photo);
    m_photo = name;
    refresh();
}

// ---- Pages over the form ---------------------------------------------------------

void ProductFormScreen::scanBarcode()
{
    // Only one overlay is shown at a time.
    if (m_overlay || m_closed)
        return;
    auto products = m_container.productsRepositoryProvider();
    auto *scanner
        = new common::BarcodeScannerScreen(*products, m_container.activeProductsProvider(), {.returnRawCode = true});
    connect(scanner, &common::BarcodeScannerScreen::finished, this, [this, scanner, products] {
        // The code is read before closeOverlay schedules the scanner's deletion. A blank or
        // all-space code leaves the barcode field as it was.
        const std::optional<QString> code = scanner->result().code;
        closeOverlay();
        if (code && !code->trimmed().isEmpty())
            m_view->barcodeField()->setText(code->trimmed());
    });
    showOverlay(scanner);
}

void ProductFormScreen::openLabel()
{
    if (!isEditing() || m_overlay || m_closed)
        return;
    // Only available in edit mode, since the label screen needs a stored product id.
    auto *label = new ProductLabelScreen(*m_productId, m_container.productsRepositoryProvider(),
                                         m_options.documentOutput(window()));
    connect(label, &ProductLabelScreen::closed, this, [this] {
        closeOverlay();
        // The label screen may have given the product its first code.
        auto products = m_container.productsRepositoryProvider();
        // The product is re-read after the label screen closes, and its barcode is copied into the
        // field only when one exists.
        ui::runAction(this, products->getById(*m_productId),
                      [this, products](const std::optional<data::Product> &product) {
                          if (product && product->barcode)
                              m_view->barcodeField()->setText(*product->barcode);
                      });
    });
    showOverlay(label);
}

void ProductFormScreen::showOverlay(QWidget *page)
{
    // m_overlay marks the screen as busy until closeOverlay clears it.
    m_overlay = page;
    m_pages->addWidget(page);
    m_pages->setCurrentWidget(page);
}

void ProductFormScreen::closeOverlay()
{
    if (!m_overlay)
        return;
    // deleteLater is used because this is called from a signal of the page itself.
    QWidget *page = m_overlay;
    m_overlay = nullptr;
    m_pages->removeWidget(page);
    page->deleteLater();
    showForm();
}

// ---- Leaving ---------------------------------------------------------------------

void ProductFormScreen::back()
{
    close();
}

void ProductFormScreen::close()
{
    // close runs only once; later calls from back, save or delete do nothing.
    if (m_closed)
        return;
    m_closed = true;
    // m_closed is set before the drafts close, so a pick that completes from here on is discarded
    // instead of shown.
    m_drafts->close();
    // The form is a page over another; opened alone, it gives way to the catalogue.
    if (!m_router.pop())
        m_router.go(u"/products"_s);
}

} // namespace korvi::products
