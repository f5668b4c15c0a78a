/*
 * Checks the application version text, which shows as an em dash until it is loaded and whenever
 * it is blank.
 */
#include "core/appinfo/app_version.h"

#include <gtest/gtest.h>

using korvi::core::AppVersion;

TEST(AppVersion, IsADashUntilLoadedThenTheBuildsVersion)
{
    // This holds only if nothing in the test process has called load before.
    EXPECT_EQ(AppVersion::current(), QStringLiteral("\u2014"));
    AppVersion::load();
    EXPECT_EQ(AppVersion::current(), QStringLiteral("1.80.5+127"));
    EXPECT_FALSE(AppVersion::current().isEmpty());
}

TEST(AppVersion, AnEmptyVersionShowsAsADash)
{
    EXPECT_EQ(AppVersion::displayText(QString()), QStringLiteral("\u2014"));
    EXPECT_EQ(AppVersion::displayText(QStringLiteral("  ")), QStringLiteral("\u2014"));
    // Surrounding whitespace, including a trailing newline, is trimmed.
    EXPECT_EQ(AppVersion::displayText(QStringLiteral(" 1.4.2\n")), QStringLiteral("1.4.2"));
}
