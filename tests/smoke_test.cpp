/*
 * Checks that an offscreen Qt application exists and shows windows.
 */
#include <QApplication>
#include <QMainWindow>
#include <gtest/gtest.h>



TEST(Smoke, OffscreenApplicationRuns)
{
    ASSERT_NE(qApp, nullptr);
    QMainWindow window;
    window.show();
    EXPECT_TRUE(window.isVisible());
}
