#include "ui/field_input.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace korvi::ui {

namespace {

// Upper-cases the word starts of what an edit inserted into `before`, giving the
// text to show, or `after` itself when there is nothing to change.
QString withWordCapitals(const QString &before, const QString &after)
{
    // The inserted part lies between what the two texts share at their start and end.
    qsizetype start = 0;
    while (start < before.size() && start < after.size() && before[start] == after[start])
        ++start;
    qsizetype tail = 0;
    while (tail < before.size() - start && tail < after.size() - start
           && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    QString result = after;
    for (qsizetype i = start; i < after.size() - tail; ++i) {
        const bool wordStart = i == 0 || result[i - 1].isSpace();
        if (wordStart && result[i].isLower())
            result[i] = result[i].toUpper();
    }
    return result;
}

} // namespace

void capitalizeWords(QLineEdit *field)
{
    // The text as it stood before each edit, to tell what the user just typed (the
    // edit signal comes before the change signal).
    auto *last = new QObject(field);
    last->setObjectName(QStringLiteral("word-capitals"));
    last->setProperty("text", field->text());
    QObject::connect(field, &QLineEdit::textChanged, last, [field, last] { last->setProperty("text", field->text()); });
    QObject::connect(field, &QLineEdit::textEdited, last, [field, last](const QString &text) {
        const QString capitalised = withWordCapitals(last->property("text").toString(), text);
        if (capitalised == text)
            return;
        // Same length, so the cursor keeps its place; the swap is one undo step.
        const int cursor = field->cursorPosition();
        field->setSelection(0, int(text.size()));
        field->insert(capitalised);
        field->setCursorPosition(cursor);
    });
}

void acceptPhoneNumber(QLineEdit *field)
{
    static const QRegularExpression phone(QStringLiteral("\\+?[0-9 ]*"));
    field->setValidator(new QRegularExpressionValidator(phone, field));
    field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
}

} // namespace korvi::ui
