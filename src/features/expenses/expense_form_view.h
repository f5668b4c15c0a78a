#pragma once

#include "core/reports/expense_category.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace korvi::ui {
class AppTopBar;
class ChoiceChip;
} // namespace korvi::ui

namespace korvi::expenses {

class ExpenseSwitch;

// The expense form: amount (grouped by thousands as typed, its message under it),
// the six categories, the date box, the description, the two switches and the save
// button. It holds the values of its controls, which the screen reads and sets, and
// validates nothing by itself.
class ExpenseFormView : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> close;
        std::function<void()> pickDate;
        std::function<void()> save;
    };

    ExpenseFormView(const QString &title, Actions actions, QWidget *parent = nullptr);

    core::ExpenseCategory category() const { return m_category; }
    void setCategory(core::ExpenseCategory category);
    void setDateText(const QString &text);
    // The message under the amount; an empty text hides it.
    void setAmountError(const QString &message);
    // While saving the button is drawn at 60 % and does nothing.
    void setSaving(bool saving);
    // Only an administrator changes the switches.
    void setSwitchesEditable(bool editable);

    ui::AppTopBar *topBar() const { return m_topBar; }
    QWidget *amountCard() const { return m_amountCard; }
    QLineEdit *amountField() const { return m_amount; }
    QLabel *amountErrorLabel() const { return m_amountError; }
    const QList<ui::ChoiceChip *> &categoryChips() const { return m_chips; }
    QPushButton *dateBox() const { return m_dateBox; }
    QLabel *dateLabel() const { return m_date; }
    QPlainTextEdit *descriptionField() const { return m_description; }
    ExpenseSwitch *paidFromCashSwitch() const { return m_paidFromCash; }
    ExpenseSwitch *fixedMonthlySwitch() const { return m_fixedMonthly; }
    QPushButton *saveButton() const { return m_save; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildAmountCard();
    QWidget *buildCategories();
    QWidget *buildDateBox();
    QWidget *switchRow(const QString &title, const QString &note, ExpenseSwitch *control);

    Actions m_actions;
    core::ExpenseCategory m_category = core::ExpenseCategory::achatMarchandises;
    bool m_saving = false;
    ui::AppTopBar *m_topBar = nullptr;
    QWidget *m_amountCard = nullptr;
    QLineEdit *m_amount = nullptr;
    QLabel *m_amountError = nullptr;
    QList<ui::ChoiceChip *> m_chips;
    QPushButton *m_dateBox = nullptr;
    QLabel *m_date = nullptr;
    QPlainTextEdit *m_description = nullptr;
    ExpenseSwitch *m_paidFromCash = nullptr;
    ExpenseSwitch *m_fixedMonthly = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace korvi::expenses
