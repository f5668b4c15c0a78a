#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace korvi::core {

// The category of an expense, stored in expenses.category by its code.
// "achat_marchandises" marks purchases of goods, which the period figures
// count apart from the operating expenses.
class ExpenseCategory
{
public:
    enum Value { achatMarchandises, transport, electricite, eau, salaire, divers };

    constexpr ExpenseCategory(Value value)
        : m_value(value)
    {
    }
    constexpr operator Value() const { return m_value; }

    // Every category, in the order of the enumeration.
    static QList<ExpenseCategory> values();

    // The category whose code is exactly `code`; any other text, empty or
    // left by an older version, gives divers.
    static ExpenseCategory fromCode(QStringView code);

    // The stored code: "achat_marchandises", "transport", "electricite", "eau", "salaire", "divers".
    QString code() const;

private:
    Value m_value;
};

// "Achat marchandises", "Transport", "Électricité", "Eau", "Salaire", "Divers".
QString expenseCategoryLabel(ExpenseCategory category);

// The label of the category stored under `code`.
QString expenseCategoryLabelFromCode(QStringView code);

} // namespace korvi::core
