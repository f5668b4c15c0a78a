/*
 * Builds the category editor's content: a title, an emoji preview beside the name field, a flow of
 * suggestion chips from the keyword–emoji table, a grid of emoji cells, and a save button.
 * Everything except the grab handle and the save button sits in a scroll area. Name edits, cell
 * taps and suggestion taps each update m_emoji and m_pickedByHand, then call showEmoji to redraw
 * the preview and the grid's checked state. showCategoryEditor hosts the widget in a bottom sheet
 * and resolves with the result that the saved() handler passes to finish inside a QVariant.
 */
#include "features/products/categories/category_editor_sheet.h"

#include "core/catalog/emoji.h"
#include "core/catalog/emoji_tables.h"
#include "features/products/categories/category_emojis.h"
#include "features/products/product_form_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/fitting_scroll_area.h"
#include "ui/flow_layout.h"
#include "ui/required_fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvi::products {

using namespace Qt::StringLiterals;

namespace {

// Shown in the preview while no emoji is chosen.
const QString kLabelEmoji = u"🏷\uFE0F"_s;

// A small rounded bar that the page layout centres at the top of the sheet.
QWidget *grabHandle()
{
    auto *handle = new QWidget;
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(ui::colors::css(u"background: $strongLine; border-radius: 2px;"_s));
    return handle;
}

} // namespace

CategoryEditorSheet::CategoryEditorSheet(const QString &initialName, const std::optional<QString> &initialIcon,
                                         bool isEditing, QWidget *parent)
    : QWidget(parent)
    , m_name(internal::textBox(l10n::AppLocalizations::of().categoryEditorNameHint()))
    , m_preview(new QLabel)
    , m_save(internal::kindButton(l10n::AppLocalizations::of().categoryEditorSave(), ui::buttonKind::primary))
    , m_emoji(initialIcon)
    , m_pickedByHand(initialIcon.has_value())
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"category-editor"_s);
    m_name->setObjectName(u"category-name"_s);
    m_name->setText(initialName);
    m_preview->setObjectName(u"category-preview"_s);
    m_preview->setFixedSize(56, 56);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setStyleSheet(ui::colors::css(u"background: $paleViolet; border-radius: 14px;"_s));
    QFont emojiFont = m_preview->font();
    emojiFont.setPixelSize(28);
    m_preview->setFont(emojiFont);
    m_save->setObjectName(u"category-save"_s);
    m_save->setMinimumHeight(48);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(12);
    QLabel *title = ui::styledLabel(isEditing ? texts.categoryEditorEditTitle() : texts.categoryEditorNewTitle(),
                                    ui::AppText::po(800, 18));
    title->setObjectName(u"category-editor-title"_s);
    column->addWidget(title);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(12);
    nameRow->addWidget(m_preview);
    nameRow->addWidget(m_name, 1);
    column->addLayout(nameRow);
    column->addSpacing(4);
    column->addWidget(internal::caption(texts.categoryEditorSuggestions()));
    column->addWidget(buildSuggestions());
    column->addSpacing(4);
    column->addWidget(internal::caption(texts.categoryEditorChooseEmoji()));
    column->addWidget(buildEmojiGrid());
    // The tip appears only when a new category is being created.
    if (!isEditing) {
        QLabel *tip = internal::styledLabel(texts.categoryEditorTip(), ui::AppText::po(500, 12, ui::colors::mutedGrey),
                                            true);
        tip->setObjectName(u"category-editor-tip"_s);
        column->addWidget(tip);
    }

    auto *scroll = new ui::FittingScrollArea;
    scroll->setWidget(body);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(14);
    page->addWidget(grabHandle(), 0, Qt::AlignHCenter);
    page->addWidget(scroll, 1);
    page->addWidget(m_save);

    // save() still checks the trimmed name itself, so a name made only of spaces emits nothing
    // even if the button is enabled.
    ui::enableWhenFilled(m_save, {m_name});
    connect(m_save, &QPushButton::clicked, this, &CategoryEditorSheet::save);
    // Enter in the name field goes through the same save() and the same empty-name check as the
    // button.
    connect(m_name, &QLineEdit::returnPressed, this, &CategoryEditorSheet::save);
    // This uses textEdited rather than textChanged because setText does not emit textEdited. The
    // initial name and a chosen suggestion therefore never trigger a new guess.
    connect(m_name, &QLineEdit::textEdited, this, &CategoryEditorSheet::nameEdited);
    // Shows the initial emoji, or the placeholder, and checks its cell before anything is tapped.
    showEmoji();
    if (!isEditing)
        m_name->setFocus();
}

QWidget *CategoryEditorSheet::buildSuggestions()
{
    auto *chips = new QWidget;
    chips->setObjectName(u"category-suggestions"_s);
    auto *flow = new ui::FlowLayout(chips, 8, 8);
    int index = 0;
    for (const core::internal::KeywordEmoji &pair : core::internal::categoryNameTable()) {
        const QString name = QString::fromUtf8(pair.keyword);
        const QString emoji = QString::fromUtf8(pair.emoji);
        // Object names follow the table's order: the first pair becomes category-suggestion-0.
        QToolButton *chip = internal::choiceTile(emoji + u' ' + name, u"category-suggestion-%1"_s.arg(index++));
        // A suggestion is an action, not a state, so tapping it must not leave it looking
        // selected.
        chip->setCheckable(false);
        ui::AppText::po(600, 13).applyTo(chip);
        // Each chip captures its own name and emoji by value, so the lambda outlives the loop
        // variables.
        connect(chip, &QToolButton::clicked, this, [this, name, emoji] { suggestionTapped(name, emoji); });
        flow->addWidget(chip);
        m_suggestions.append(chip);
    }
    return chips;
}

QWidget *CategoryEditorSheet::buildEmojiGrid()
{
    auto *grid = new QWidget;
    grid->setObjectName(u"category-emoji-grid"_s);
    auto *flow = new ui::FlowLayout(grid, 6, 6);
    int index = 0;
    for (const QString &emoji : categoryEmojiChoices()) {
        QToolButton *cell = internal::choiceTile(emoji, u"category-emoji-%1"_s.arg(index++));
        cell->setFixedSize(44, 44);
        QFont font = cell->font();
        font.setPixelSize(22);
        cell->setFont(font);
        // Appends to the stylesheet that choiceTile set, removing its padding so the 22-pixel
        // emoji fits in the 44-pixel cell.
        cell->setStyleSheet(cell->styleSheet() + u" QToolButton { padding: 0; }"_s);
        connect(cell, &QToolButton::clicked, this, [this, emoji] { emojiTapped(emoji); });
        flow->addWidget(cell);
        m_cells.append(cell);
    }
    return grid;
}

void CategoryEditorSheet::nameEdited(const QString &text)
{
    // Once the emoji was picked by hand, typing leaves it alone.
    if (m_pickedByHand)
        return;
    // The guess may be none. That clears the emoji, and the preview falls back to the placeholder.
    m_emoji = core::emojiForName(text);
    showEmoji();
}

void CategoryEditorSheet::emojiTapped(const QString &emoji)
{
    // Tapping the chosen cell again clears the emoji. It still counts as picked by hand, so later
    // typing does not bring a guess back.
    if (m_emoji == emoji)
        m_emoji.reset();
    else
        m_emoji = emoji;
    m_pickedByHand = true;
    showEmoji();
}

void CategoryEditorSheet::suggestionTapped(const QString &name, const QString &emoji)
{
    // setText does not emit textEdited, so nameEdited cannot replace the suggested emoji with a
    // guess.
    m_name->setText(name);
    m_emoji = emoji;
    m_pickedByHand = true;
    showEmoji();
}

void CategoryEditorSheet::showEmoji()
{
    m_preview->setText(m_emoji.value_or(kLabelEmoji));
    const QStringList &choices = categoryEmojiChoices();
    // The cells were built in the order of categoryEmojiChoices, so index i matches the same
    // choice. An emoji that is not in the grid, such as a guess or a stored icon, leaves every
    // cell unchecked.
    for (qsizetype i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setChecked(m_emoji == choices[i]);
}

void CategoryEditorSheet::save()
{
    // Only the name is trimmed; the emoji passes as it is and may be none.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        return;
    emit saved(CategoryEditorResult{m_emoji, name});
}

QFuture<std::optional<CategoryEditorResult>> showCategoryEditor(QWidget *context,
                                                                const std::optional<QString> &initialName,
                                                                const std::optional<QString> &initialIcon,
                                                                bool isEditing)
{
    // A missing initial name becomes an empty field.
    auto *content = new CategoryEditorSheet(initialName.value_or(QString()), initialIcon, isEditing);
    auto *sheet = new ui::BottomSheet(content, context);
    QObject::connect(content, &CategoryEditorSheet::saved, sheet,
                     [sheet](const CategoryEditorResult &result) { sheet->finish(QVariant::fromValue(result)); });
    return sheet->present<CategoryEditorResult>();
}

} // namespace korvi::products
