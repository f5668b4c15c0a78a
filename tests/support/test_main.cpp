/*
 * Runs every googletest test inside one QApplication, on the offscreen platform unless
 * QT_QPA_PLATFORM already names one.
 */
#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // Tests never touch the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    return RUN_ALL_TESTS();
}
