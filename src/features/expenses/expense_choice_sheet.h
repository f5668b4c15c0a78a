#pragma once

#include <QColor>
#include <QFuture>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

namespace korvi::expenses {

// One line of a choice sheet.
struct ExpenseChoice
{
    QString value;
    QString text;
    // An icon in front of the text, none when null.
    const char *icon = nullptr;
    QColor color{};
    // Marked with a check mark (the current choice).
    bool current = false;
};

// The content of a bottom sheet that offers a few choices under an optional heading
// (the period picker, the actions of an expense). Each line is named
// "expense-choice-" followed by its value and tells it by picked().
class ExpenseChoiceSheet : public QWidget
{
    Q_OBJECT

public:
    ExpenseChoiceSheet(const QString &heading, const QList<ExpenseChoice> &choices, QWidget *parent = nullptr);

signals:
    void picked(const QString &value);
};

// Opens the sheet over the window of `screen`; gives the value chosen, or none when
// the sheet is dismissed.
QFuture<std::optional<QString>> chooseInSheet(QWidget *screen, const QString &heading,
                                              const QList<ExpenseChoice> &choices);

} // namespace korvi::expenses
