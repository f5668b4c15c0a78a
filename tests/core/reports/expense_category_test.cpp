/*
 * Checks the fixed set of expense categories against their stored codes and French labels, in both
 * directions. The table gives each category's expected position in values(), its code and its
 * label. Any code outside that list must map to divers.
 */
#include "core/reports/expense_category.h"

#include <gtest/gtest.h>

using korvi::core::ExpenseCategory;
using korvi::core::expenseCategoryLabel;
using korvi::core::expenseCategoryLabelFromCode;

namespace {

struct CategoryCase
{
    ExpenseCategory category;
    const char *code;
    const char *label;
};

TEST(ExpenseCategory, CodesAndLabels)
{
    const CategoryCase cases[] = {
        {ExpenseCategory::achatMarchandises, "achat_marchandises", "Achat marchandises"},
        {ExpenseCategory::transport, "transport", "Transport"},
        {ExpenseCategory::electricite, "electricite", "Électricité"},
        {ExpenseCategory::eau, "eau", "Eau"},
        {ExpenseCategory::salaire, "salaire", "Salaire"},
        {ExpenseCategory::divers, "divers", "Divers"},
    };
    // values() must list exactly the table's six entries in the same order, so a new category
    // needs a new row here.
    ASSERT_EQ(ExpenseCategory::values().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(ExpenseCategory::values().at(qsizetype(i)), c.category) << c.code;
        EXPECT_EQ(c.category.code(), code);
        EXPECT_EQ(ExpenseCategory::fromCode(code), c.category) << c.code;
        EXPECT_EQ(expenseCategoryLabel(c.category), QString::fromUtf8(c.label)) << c.code;
        EXPECT_EQ(expenseCategoryLabelFromCode(code), QString::fromUtf8(c.label)) << c.code;
    }
}

TEST(ExpenseCategory, UnknownCodesAreDivers)
{
    // Matching is exact: a change of case, a leading space, a space in place of the underscore or
    // a label in place of a code all fall back to divers, as does the empty string.
    for (const char *code : {"", "Transport", " eau", "achat marchandises", "loyer", "Électricité"}) {
        EXPECT_EQ(ExpenseCategory::fromCode(QString::fromUtf8(code)), ExpenseCategory::divers) << code;
        EXPECT_EQ(expenseCategoryLabelFromCode(QString::fromUtf8(code)), QStringLiteral("Divers")) << code;
    }
}

} // namespace
