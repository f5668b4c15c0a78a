/*
 * Builds the rows of a choice sheet and ties a pick to the closing of a bottom sheet. choiceRow
 * turns one ExpenseChoice into a flat button that holds an optional icon, the text and, for the
 * current choice, a check mark. The ExpenseChoiceSheet constructor stacks those rows under the
 * heading and re-emits each row's click as picked() with that choice's value. chooseInSheet wraps
 * the content in a ui::BottomSheet over screen, finishes the sheet with whatever value is picked,
 * and returns the sheet's future.
 */
#include "features/expenses/expense_choice_sheet.h"

#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::expenses {

namespace {

QPushButton *choiceRow(const ExpenseChoice &choice)
{
    // A default-constructed QColor is invalid, so a choice that leaves color unset is drawn in
    // ink.
    const QColor ink = choice.color.isValid() ? choice.color : ui::colors::ink;
    auto *button = new QPushButton;
    // The name is built from the value alone, so two choices with the same value get the same
    // object name.
    button->setObjectName(QStringLiteral("expense-choice-") + choice.value);
    button->setAccessibleName(choice.text);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setMinimumHeight(52);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 12px; background: transparent; }"
                                         "QPushButton:hover { background: %1; }")
                              .arg(ui::colors::paleViolet.name()));
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    if (choice.icon)
        row->addWidget(new ui::AppIcon(QByteArray(choice.icon), 22, ink));
    row->addWidget(ui::styledLabel(choice.text, ui::AppText::po(600, 15, ink)), 1);
    if (choice.current)
        row->addWidget(new ui::AppIcon(QByteArray(ui::icons::check), 20, ui::colors::brandViolet));
    // The icons and label sit on top of the button; without letting mouse events pass through
    // them, a press on the text would not reach the button and clicked would never fire.
    for (int i = 0; i < row->count(); ++i) {
        if (QWidget *part = row->itemAt(i)->widget())
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return button;
}

} // namespace

ExpenseChoiceSheet::ExpenseChoiceSheet(const QString &heading, const QList<ExpenseChoice> &choices, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("expense-choice-sheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 16, 8, 16);
    column->setSpacing(2);
    // An empty heading adds no label, so the first row starts right under the top margin.
    if (!heading.isEmpty()) {
        QLabel *title = ui::styledLabel(heading, ui::AppText::po(800, 17), QStringLiteral("expense-choice-heading"));
        title->setContentsMargins(16, 0, 16, 8);
        column->addWidget(title);
    }
    for (const ExpenseChoice &choice : choices) {
        QPushButton *row = choiceRow(choice);
        // The value is copied into the lambda, so the connection does not depend on the choices
        // list after the constructor returns.
        connect(row, &QPushButton::clicked, this, [this, value = choice.value] { emit picked(value); });
        column->addWidget(row);
    }
}

QFuture<std::optional<QString>> chooseInSheet(QWidget *screen, const QString &heading,
                                              const QList<ExpenseChoice> &choices)
{
    // The content is created without a parent and handed to the BottomSheet.
    auto *content = new ExpenseChoiceSheet(heading, choices);
    auto *sheet = new ui::BottomSheet(content, screen);
    // The sheet is the connection's context, so the connection is dropped when the sheet is
    // destroyed; the value travels as a QVariant and comes back through present<QString>() as the
    // future's optional.
    QObject::connect(content, &ExpenseChoiceSheet::picked, sheet,
                     [sheet](const QString &value) { sheet->finish(QVariant(value)); });
    return sheet->present<QString>();
}

} // namespace korvi::expenses
