/*
 * Maps expense categories to their stored codes and their French labels. fromCode searches
 * values() by comparing each category's code(), so values, code and the enumeration must stay in
 * step, and unknown codes fall to divers. A label from a code goes through that same lookup.
 */
#include "core/reports/expense_category.h"

namespace korvi::core {

using namespace Qt::Literals::StringLiterals;

QList<ExpenseCategory> ExpenseCategory::values()
{
    // fromCode scans only this list; a category left out here could never be read back from its
    // code.
    return {achatMarchandises, transport, electricite, eau, salaire, divers};
}

ExpenseCategory ExpenseCategory::fromCode(QStringView code)
{
    for (const ExpenseCategory category : values()) {
        // The comparison is exact and case-sensitive: "Transport" gives divers.
        if (category.code() == code)
            return category;
    }
    return divers;
}

QString ExpenseCategory::code() const
{
    switch (m_value) {
    case achatMarchandises:
        return u"achat_marchandises"_s;
    case transport:
        return u"transport"_s;
    case electricite:
        return u"electricite"_s;
    case eau:
        return u"eau"_s;
    case salaire:
        return u"salaire"_s;
    case divers:
        // divers breaks out so that it and any value outside the enumeration share the final
        // return.
        break;
    }
    return u"divers"_s;
}

QString expenseCategoryLabel(ExpenseCategory category)
{
    switch (category) {
    case ExpenseCategory::achatMarchandises:
        return u"Achat marchandises"_s;
    case ExpenseCategory::transport:
        return u"Transport"_s;
    case ExpenseCategory::electricite:
        return u"Électricité"_s;
    case ExpenseCategory::eau:
        return u"Eau"_s;
    case ExpenseCategory::salaire:
        return u"Salaire"_s;
    case ExpenseCategory::divers:
        // As in code(), divers and any value outside the enumeration reach the final return.
        break;
    }
    return u"Divers"_s;
}

QString expenseCategoryLabelFromCode(QStringView code)
{
    return expenseCategoryLabel(ExpenseCategory::fromCode(code));
}

} // namespace korvi::core
