/*
 * Enables a button only while the registered fields are non-blank, the extra conditions hold and
 * the form is not busy. Each added field is hooked to its own change signal. Every change,
 * addition or busy switch calls refresh(), which recomputes the button's state from scratch.
 * Fields are held through QPointer, so a destroyed one is skipped rather than read.
 */
#include "ui/required_fields.h"

#include "ui/auth_field.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <stdexcept>

namespace korvi::ui {

namespace {

bool isFilled(const QWidget *field)
{
    if (const auto *auth = qobject_cast<const AuthField *>(field))
        return !auth->text().trimmed().isEmpty();
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return !line->text().trimmed().isEmpty();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return !plain->toPlainText().trimmed().isEmpty();
    if (const auto *rich = qobject_cast<const QTextEdit *>(field))
        return !rich->toPlainText().trimmed().isEmpty();
    // A combo box counts only with an item chosen (index not -1) whose text is not blank.
    if (const auto *combo = qobject_cast<const QComboBox *>(field))
        return combo->currentIndex() >= 0 && !combo->currentText().trimmed().isEmpty();
    return false;
}

} // namespace

RequiredFields::RequiredFields(QAbstractButton *button, const QList<QWidget *> &fields)
    : QObject(button)
    , m_button(button)
{
    if (!button)
        throw std::invalid_argument("RequiredFields needs a button");
    for (QWidget *field : fields)
        addField(field);
    refresh();
}

void RequiredFields::addField(QWidget *field)
{
    const auto update = [this] { refresh(); };
    // An AuthField is followed through its inner line edit, where the text changes are signalled.
    if (auto *auth = qobject_cast<AuthField *>(field))
        connect(auth->lineEdit(), &QLineEdit::textChanged, this, update);
    else if (auto *line = qobject_cast<QLineEdit *>(field))
        connect(line, &QLineEdit::textChanged, this, update);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        connect(plain, &QPlainTextEdit::textChanged, this, update);
    else if (auto *rich = qobject_cast<QTextEdit *>(field))
        connect(rich, &QTextEdit::textChanged, this, update);
    else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        // The index follows a chosen item, and the edit text follows typing in an editable combo.
        connect(combo, &QComboBox::currentIndexChanged, this, update);
        connect(combo, &QComboBox::editTextChanged, this, update);
    } else
        throw std::invalid_argument("unsupported required field");
    // A field that goes away no longer holds the form back.
    connect(field, &QObject::destroyed, this, update, Qt::QueuedConnection);
    m_fields.append(field);
    refresh();
}

void RequiredFields::addCondition(std::function<bool()> condition)
{
    m_conditions.append(std::move(condition));
    refresh();
}

void RequiredFields::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

bool RequiredFields::isSatisfied() const
{
    for (const QPointer<QWidget> &field : m_fields) {
        // A null entry (a destroyed field) is skipped, so it never blocks the button.
        if (field && !isFilled(field))
            return false;
    }
    for (const auto &condition : m_conditions) {
        if (!condition())
            return false;
    }
    return true;
}

void RequiredFields::refresh()
{
    m_button->setEnabled(!m_busy && isSatisfied());
}

RequiredFields *enableWhenFilled(QAbstractButton *button, const QList<QWidget *> &fields)
{
    return new RequiredFields(button, fields);
}

} // namespace korvi::ui
