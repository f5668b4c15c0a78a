#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QWidget;

namespace korvi::ui {

// Keeps a form's confirm button enabled only while every required field is filled
// (text not blank once trimmed; a choice made in a combo box), every extra
// condition holds and the form is not busy. It follows the fields' edits by
// itself; call refresh() when what an extra condition reads changes elsewhere.
// It belongs to the button and goes with it.
class RequiredFields : public QObject
{
    Q_OBJECT

public:
    // Fields: QLineEdit, QPlainTextEdit, QTextEdit, QComboBox or AuthField; any other
    // widget is refused with std::invalid_argument.
    explicit RequiredFields(QAbstractButton *button, const QList<QWidget *> &fields = {});

    void addField(QWidget *field);
    void addCondition(std::function<bool()> condition);

    // While busy (slow work under way) the button stays disabled.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    // Every field filled and every condition met (busy or not).
    bool isSatisfied() const;
    void refresh();

private:
    QAbstractButton *m_button;
    QList<QPointer<QWidget>> m_fields;
    QList<std::function<bool()>> m_conditions;
    bool m_busy = false;
};

// Shorthand: the helper for `button` over `fields`, already applied.
RequiredFields *enableWhenFilled(QAbstractButton *button, const QList<QWidget *> &fields);

} // namespace korvi::ui
