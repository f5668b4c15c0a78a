/*
 * Checks requiredFieldError: blank or null text gets the required-field message, and text with
 * content gets an empty string.
 */
#include "features/products/form/product_form_rules.h"

#include <gtest/gtest.h>

namespace korvi::products {
namespace {

using namespace Qt::StringLiterals;

TEST(RequiredFieldTest, ABlankNameIsRefusedAndAnyOtherAccepted)
{
    EXPECT_EQ(requiredFieldError(u"  \t "_s), u"Ce champ est obligatoire"_s);
    EXPECT_EQ(requiredFieldError(QString()), u"Ce champ est obligatoire"_s);
    // Surrounding spaces do not count against a name that has letters.
    EXPECT_TRUE(requiredFieldError(u" Riz "_s).isEmpty());
}

} // namespace
} // namespace korvi::products
