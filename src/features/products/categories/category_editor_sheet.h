#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvi::products {

// What the category editor gives back: the trimmed name and the chosen emoji.
struct CategoryEditorResult
{
    std::optional<QString> icon{};
    QString name{};

    friend bool operator==(const CategoryEditorResult &, const CategoryEditorResult &) = default;
};

// The content of the sheet on which a category's name and emoji are entered, for a
// new category or an existing one. It writes nothing: saving emits saved() with the
// trimmed name and the chosen emoji, and the caller stores them.
//
// The emoji follows the typed name (emojiForName) until the user picks one by hand:
// a cell of the grid (tapping the chosen one again clears it) or a suggestion, which
// also replaces the name. Editing a category that already has an icon counts as
// picked by hand from the start.
class CategoryEditorSheet : public QWidget
{
    Q_OBJECT

public:
    CategoryEditorSheet(const QString &initialName, const std::optional<QString> &initialIcon, bool isEditing,
                        QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QLabel *preview() const { return m_preview; }
    QPushButton *saveButton() const { return m_save; }
    const QList<QToolButton *> &suggestionChips() const { return m_suggestions; }
    const QList<QToolButton *> &emojiCells() const { return m_cells; }

    const std::optional<QString> &chosenEmoji() const { return m_emoji; }
    bool isPickedByHand() const { return m_pickedByHand; }

    // Emits saved() unless the trimmed name is empty.
    void save();

signals:
    void saved(const korvi::products::CategoryEditorResult &result);

private:
    QWidget *buildSuggestions();
    QWidget *buildEmojiGrid();
    void nameEdited(const QString &text);
    void emojiTapped(const QString &emoji);
    void suggestionTapped(const QString &name, const QString &emoji);
    void showEmoji();

    QLineEdit *m_name;
    QLabel *m_preview;
    QPushButton *m_save;
    QList<QToolButton *> m_suggestions;
    QList<QToolButton *> m_cells;
    std::optional<QString> m_emoji;
    bool m_pickedByHand;
};

// Opens the editor as a bottom sheet over the window of `context`; yields the result,
// or none when the sheet is closed without saving.
QFuture<std::optional<CategoryEditorResult>> showCategoryEditor(QWidget *context,
                                                                const std::optional<QString> &initialName = {},
                                                                const std::optional<QString> &initialIcon = {},
                                                                bool isEditing = false);

} // namespace korvi::products
