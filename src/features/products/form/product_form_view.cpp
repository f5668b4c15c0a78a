/*
 * Builds the product form's widgets and keeps them in step with the values the owning screen hands
 * it. The constructor creates the text boxes and gives each checked box a hidden error label. It
 * then builds a scrolling column: photo row, fields, characteristics list, an optional label
 * button and the save/delete row. Every button only forwards to the matching callback in
 * ProductFormActions. setState pushes in the category text, photo, characteristics and saving
 * flag, rebuilding the thumbnail and the characteristics rows only when they differ from what is
 * shown. validate runs the registered checks in order and shows each message under its box.
 */
#include "features/products/form/product_form_view.h"

#include "features/products/product_form_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/desktop_page.h"
#include "ui/elided_label.h"
#include "ui/icon_tile_button.h"
#include "ui/product_thumb.h"
#include "ui/slim_scroll_bar.h"
#include "ui/scanner_input.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvi::products {

using namespace Qt::StringLiterals;

namespace {

// Side of the square photo thumbnail in pixels, passed to ProductThumb as both width and height.
constexpr int kThumbSide = 78;

QLineEdit *numberBox(const QString &name)
{
    // The flag given to textBox is true only for the sale-price box. The object name set next is
    // reused for the error label, for example "product-stock" gives "product-stock-error".
    QLineEdit *box = internal::textBox({}, name == u"product-sale-price"_s);
    box->setObjectName(name);
    // A number keyboard where the platform has one; nothing is filtered: a letter is
    // refused by the check at save.
    box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return box;
}

// Shared by the label, scan and delete buttons, with a 20 px icon drawn from the SVG in the given
// colour. Callers may change the 48 px minimum afterwards: barcodeRow lowers it to 44, actionRow
// raises the delete button to 52.
QPushButton *iconButton(const QString &text, const char *iconSvg, const char *kind, const QColor &iconColor)
{
    QPushButton *button = internal::kindButton(text, kind);
    button->setIcon(ui::AppIcon::pixmap(QByteArray(iconSvg), 20, iconColor));
    button->setIconSize(QSize(20, 20));
    button->setMinimumHeight(48);
    return button;
}

// Two boxes side by side, of equal width.
QHBoxLayout *pair(QWidget *left, QWidget *right)
{
    // Equal stretch factors of 1 give each box half of the row's width after the 12 px gap.
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return row;
}

} // namespace

// m_actions is set before any widget is built, since the button lambdas created later call into
// it.
ProductFormView::ProductFormView(const QString &title, bool editing, bool stockEditable,
                                 ProductFormValidators validators, ProductFormActions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_name(internal::textBox(l10n::AppLocalizations::of().productFormName()))
    , m_purchasePrice(numberBox(u"product-purchase-price"_s))
    , m_salePrice(numberBox(u"product-sale-price"_s))
    , m_stock(numberBox(u"product-stock"_s))
    , m_threshold(numberBox(u"product-threshold"_s))
    , m_unit(internal::textBox(l10n::AppLocalizations::of().productFormUnitHint()))
    , m_barcode(internal::textBox())
{
    setObjectName(u"product-form-view"_s);
    m_name->setObjectName(u"product-name"_s);
    m_unit->setObjectName(u"product-unit"_s);
    m_barcode->setObjectName(u"product-barcode"_s);
    // The product's code is best scanned: it stays here as text, the form unsaved.
    ui::ScannerInput::takeAsText(m_barcode);

    // The order here is the order validate walks: name, purchase price, sale price, then stock
    // (only when editable), then threshold.
    m_checks = {{m_name, validators.required}, {m_purchasePrice, validators.price}, {m_salePrice, validators.price}};
    // When the stock is not editable it gets no check and so no error label. A value typed there
    // is never refused by validate.
    if (stockEditable)
        m_checks.append({m_stock, validators.quantity});
    m_checks.append({m_threshold, validators.quantity});
    // Greyed and out of the tab chain: in editing mode stock moves only through the
    // stock screens.
    m_stock->setEnabled(stockEditable);
    // The error labels must exist before buildForm runs, because labelled() looks each box up in
    // m_errors to place its label under it. Building the form first would leave every label
    // unplaced.
    for (const auto &[field, check] : std::as_const(m_checks)) {
        auto *error = internal::styledLabel({}, ui::AppText::po(500, 12, ui::colors::dangerRed), true);
        error->setObjectName(field->objectName() + u"-error"_s);
        error->hide();
        m_errors.insert(field, error);
    }

    auto *top = new ui::AppTopBar(title);
    top->setOnBack([this] { m_actions.back(); });
    top->backButton()->setObjectName(u"product-back"_s);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to the form's boxes, each scrolled into view: no stop without a mark.
    scroll->setFocusPolicy(Qt::NoFocus);
    // Called only after m_checks and m_errors are filled; see the loop above.
    scroll->setWidget(buildForm(editing));
    ui::useSlimScrollBar(scroll);

    auto *content = new QWidget;
    auto *page = new QVBoxLayout(content);
    page->setContentsMargins(24, 20, 24, 0);
    page->setSpacing(16);
    page->addWidget(top);
    page->addWidget(scroll, 1);
    // Zero margins so the DesktopPage fills the whole widget; the page's own margins come from the
    // inner layout set above.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ui::DesktopPage(content));
}

// Also creates m_attributeList, which showAttributes needs, so the empty-list call at the end must
// stay after it.
QWidget *ProductFormView::buildForm(bool editing)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 4, 4, 24);
    column->setSpacing(16);
    column->addWidget(photoRow());
    column->addWidget(labelled(texts.productFormName(), m_name, m_name));
    column->addWidget(labelled(texts.productFormCategory(), categoryBox()));
    column->addLayout(pair(labelled(texts.productFormPurchasePrice(), m_purchasePrice, m_purchasePrice),
                           labelled(texts.productFormSalePrice(), m_salePrice, m_salePrice)));
    column->addLayout(pair(labelled(texts.productFormStock(), m_stock, m_stock),
                           labelled(texts.productFormThreshold(), m_threshold, m_threshold)));
    column->addWidget(labelled(texts.productFormUnit(), m_unit));
    column->addWidget(labelled(texts.productFormBarcode(), barcodeRow()));

    auto *attributes = new QWidget;
    auto *attributeColumn = new QVBoxLayout(attributes);
    attributeColumn->setContentsMargins(0, 0, 0, 0);
    attributeColumn->setSpacing(8);
    attributeColumn->addWidget(internal::caption(texts.productFormAttributes()));
    m_attributeList = new QVBoxLayout;
    m_attributeList->setSpacing(8);
    attributeColumn->addLayout(m_attributeList);
    QPushButton *add = internal::kindButton(texts.productFormAddAttribute(), ui::buttonKind::secondary);
    add->setObjectName(u"product-add-attribute"_s);
    add->setMinimumHeight(44);
    connect(add, &QPushButton::clicked, this, [this] { m_actions.addAttribute(); });
    attributeColumn->addWidget(add);
    column->addWidget(attributes);

    // The label button is added only in editing mode and only when an openLabel callback was
    // supplied, since its click calls that callback directly.
    if (editing && m_actions.openLabel) {
        m_label = iconButton(texts.productFormLabel(), ui::icons::scanner, ui::buttonKind::secondary, ui::colors::ink);
        m_label->setObjectName(u"product-label"_s);
        connect(m_label, &QPushButton::clicked, this, [this] { m_actions.openLabel(); });
        column->addWidget(m_label);
    }
    column->addSpacing(4);
    column->addWidget(actionRow(editing));
    column->addStretch(1);
    // Draws the empty list once so m_shownAttributes is set. A later setState with no
    // characteristics then leaves the list alone.
    showAttributes({});
    return form;
}

QWidget *ProductFormView::photoRow()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    // Starts with no picture; setState sets the source when a photo file is first given.
    m_thumb = new ui::ProductThumb(QString(), QString(), kThumbSide, kThumbSide, 16);
    m_thumb->setObjectName(u"product-thumb"_s);
    line->addWidget(m_thumb);
    auto *side = new QVBoxLayout;
    side->setSpacing(6);
    QPushButton *change = internal::kindButton(texts.productFormChangePhoto(), ui::buttonKind::secondary);
    change->setObjectName(u"product-photo-button"_s);
    connect(change, &QPushButton::clicked, this, [this] { m_actions.pickPhoto(); });
    side->addStretch(1);
    side->addWidget(change, 0, Qt::AlignLeft);
    QLabel *hint = ui::styledLabel(texts.productFormPhotoCaption(), ui::AppText::po(500, 12, ui::colors::mutedGrey));
    hint->setObjectName(u"product-photo-caption"_s);
    side->addWidget(hint);
    side->addStretch(1);
    line->addLayout(side, 1);
    return row;
}

QWidget *ProductFormView::categoryBox()
{
    auto *box = new QPushButton;
    box->setObjectName(u"product-category"_s);
    box->setCursor(Qt::PointingHandCursor);
    box->setAutoDefault(false);
    box->setMinimumHeight(44);
    box->setStyleSheet(
        ui::colors::css(u"QPushButton { background: $fieldGround; border: 1px solid $line; border-radius: 12px; }"
                        " QPushButton:hover { border: 1px solid $brandViolet; }"_s));
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(12, 0, 10, 0);
    line->setSpacing(8);
    m_categoryText = new ui::ElidedLabel;
    m_categoryText->setObjectName(u"product-category-label"_s);
    // Mouse events pass through the label and chevron, so a click anywhere on the box reaches the
    // button and opens the category picker.
    m_categoryText->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(m_categoryText, 1);
    auto *chevron = new ui::AppIcon(QByteArray(ui::icons::chevronDown), 18, ui::colors::mutedGrey);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(chevron);
    connect(box, &QPushButton::clicked, this, [this] { m_actions.pickCategory(); });
    return box;
}

QWidget *ProductFormView::barcodeRow()
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addWidget(m_barcode, 1);
    QPushButton *scan = iconButton(l10n::AppLocalizations::of().productFormScan(), ui::icons::scanner,
                                   ui::buttonKind::secondary, ui::colors::ink);
    scan->setObjectName(u"product-scan"_s);
    scan->setMinimumHeight(44);
    connect(scan, &QPushButton::clicked, this, [this] { m_actions.scanBarcode(); });
    line->addWidget(scan);
    return row;
}

QWidget *ProductFormView::actionRow(bool editing)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    m_save = internal::kindButton(texts.productFormSave(), ui::buttonKind::primary);
    m_save->setObjectName(u"product-save"_s);
    m_save->setMinimumHeight(52);
    // While saving the button keeps its colour, faded, rather than the pale disabled look.
    m_save->setStyleSheet(
        ui::colors::css(u"QPushButton:disabled { background-color: $brandViolet; color: $white; }"_s));
    connect(m_save, &QPushButton::clicked, this, [this] { m_actions.save(); });
    // In editing mode delete and save share the row 1:2, so save takes two thirds of the width; in
    // creation mode save takes all of it.
    if (editing) {
        m_delete = iconButton(texts.productFormDelete(), ui::icons::trash, ui::buttonKind::danger, ui::colors::white);
        m_delete->setObjectName(u"product-delete"_s);
        m_delete->setMinimumHeight(52);
        connect(m_delete, &QPushButton::clicked, this, [this] { m_actions.remove(); });
        line->addWidget(m_delete, 1);
        line->addWidget(m_save, 2);
    } else {
        line->addWidget(m_save, 1);
    }
    return row;
}

// field is optional. An error label is added only when field is given and has an entry in
// m_errors. The stock box in editing mode has no check, so m_errors.value returns null and nothing
// is added.
QWidget *ProductFormView::labelled(const QString &caption, QWidget *box, QLineEdit *field)
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(internal::caption(caption));
    column->addWidget(box);
    if (QLabel *error = field ? m_errors.value(field) : nullptr)
        column->addWidget(error);
    return block;
}

// The category style is reapplied on every call so the placeholder grey and the ink colour follow
// categoryIsPlaceholder.
void ProductFormView::setState(const ProductFormViewState &state)
{
    m_categoryText->setText(state.categoryLabel);
    ui::AppText::po(500, 14, state.categoryIsPlaceholder ? ui::colors::mutedGrey : ui::colors::ink)
        .applyTo(m_categoryText);
    // The photo is compared with the last file shown, so repeated states with the same photo do
    // not reload the thumbnail.
    if (state.photoFile != m_photoFile) {
        m_photoFile = state.photoFile;
        m_thumb->setSource(m_photoFile, QString());
    }
    if (!m_attributesShown || state.attributes != m_shownAttributes)
        showAttributes(state.attributes);
    showSaving(state.saving);
}

// Every check runs even after one fails, so all messages appear at once. With an empty name and a
// purchase price of "abc", both boxes show their error and the result is false.
bool ProductFormView::validate()
{
    bool valid = true;
    for (const auto &[field, check] : std::as_const(m_checks)) {
        // A box whose check is empty gets no message and counts as valid.
        const QString message = check ? check(field->text()) : QString();
        QLabel *error = m_errors.value(field);
        error->setText(message);
        error->setVisible(!message.isEmpty());
        valid = valid && message.isEmpty();
    }
    return valid;
}

// index is captured by value. Rows are rebuilt whenever the list changes, so each row's index
// matches its position; removing row 1 of 3 leaves rows numbered 0 and 1.
QWidget *ProductFormView::attributeRow(int index, const core::ProductAttribute &attribute)
{
    auto *row = new QPushButton;
    row->setObjectName(u"attribute-row-%1"_s.arg(index));
    row->setCursor(Qt::PointingHandCursor);
    row->setAutoDefault(false);
    row->setMinimumHeight(48);
    row->setStyleSheet(
        ui::colors::css(u"QPushButton { background: $white; border: 1px solid $line; border-radius: 12px; }"
                        " QPushButton:hover { background: $fieldGround; }"_s));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(14, 0, 8, 0);
    line->setSpacing(10);
    QLabel *name = ui::styledLabel(attribute.name, ui::AppText::po(700, 14));
    name->setObjectName(u"attribute-row-name"_s);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *value = new ui::ElidedLabel(attribute.value);
    value->setObjectName(u"attribute-row-value"_s);
    ui::AppText::po(500, 14, ui::colors::bodyGrey).applyTo(value);
    value->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *close = new ui::IconTileButton(QByteArray(ui::icons::close), 30, 16);
    close->setObjectName(u"attribute-remove-%1"_s.arg(index));
    close->setIconColor(ui::colors::mutedGrey);
    line->addWidget(name);
    line->addWidget(value, 1);
    line->addWidget(close);
    connect(row, &QPushButton::clicked, this, [this, index] { m_actions.editAttribute(index); });
    connect(close, &QAbstractButton::clicked, this, [this, index] { m_actions.removeAttribute(index); });
    return row;
}

void ProductFormView::showAttributes(const QList<core::ProductAttribute> &attributes)
{
    // Later: the row whose close mark was clicked is still in its click.
    for (QWidget *row : std::as_const(m_attributeRows)) {
        // Hidden at once so the old row leaves the layout's view now, even though the object
        // itself is freed later.
        row->hide();
        row->deleteLater();
    }
    // Rows are appended in list order, so row i always shows attributes[i] and reports index i.
    m_attributeRows.clear();
    for (int i = 0; i < attributes.size(); ++i) {
        QWidget *row = attributeRow(i, attributes[i]);
        m_attributeList->addWidget(row);
        m_attributeRows.append(row);
    }
    m_shownAttributes = attributes;
    m_attributesShown = true;
}

// The early return stops repeated setState calls with the same flag from stacking a new opacity
// effect each time.
void ProductFormView::showSaving(bool saving)
{
    if (m_save->isEnabled() == !saving)
        return;
    m_save->setEnabled(!saving);
    if (saving) {
        // The effect is parented to the button and made its graphics effect at 60 % opacity.
        auto *fade = new QGraphicsOpacityEffect(m_save);
        fade->setOpacity(0.6);
        m_save->setGraphicsEffect(fade);
    } else {
        // Setting a null effect makes Qt delete the fade installed above, restoring full opacity.
        m_save->setGraphicsEffect(nullptr);
    }
    // m_delete exists only in editing mode, so it is checked before use.
    if (m_delete)
        m_delete->setEnabled(!saving);
}

} // namespace korvi::products
