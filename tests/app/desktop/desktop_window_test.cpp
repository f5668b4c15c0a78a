/*
 * Tests setUpDesktopWindow and WindowBoundsSaver against the bounds file: the first start's title,
 * size and minimum, opening at saved bounds, leaving a refused file untouched, saving after a move
 * and a resize, and writing a save still pending when the window is destroyed. Each test gets its
 * own fixture, with a frameless window and its own m_env.
 */
#include "app/desktop/desktop_window.h"
#include "app/desktop/window_bounds_saver.h"

#include "data/local/prefs/local_text_file.h"
#include "support/temp_env.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using korvi::app::setUpDesktopWindow;
using korvi::app::WindowBoundsSaver;

namespace {

class DesktopWindow : public ::testing::Test
{
protected:
    QString boundsFile() { return korvi::data::localTextFile(QStringLiteral("window_bounds.json")); }

    void writeBounds(const QByteArray &text)
    {
        QFile file(boundsFile());
        // A failed ASSERT here returns from this helper only; the test goes on after it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray savedBounds()
    {
        QFile file(boundsFile());
        // A missing file reads as empty, which the last test takes as nothing saved yet.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::unique_ptr<QWidget> frameless()
    {
        // The offscreen platform shifts a framed window by its frame margins after each
        // placement, a move that no real window system makes.
        auto window = std::make_unique<QWidget>();
        window->setWindowFlag(Qt::FramelessWindowHint);
        return window;
    }

    korvi::test::TempEnv m_env;
    // Declared after m_env, the window is destroyed before it.
    std::unique_ptr<QWidget> m_window = frameless();
};

} // namespace

TEST_F(DesktopWindow, FirstStartOpensAtTheDefaultSizeWithTitleAndMinimum)
{
    setUpDesktopWindow(m_window.get());

    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Korvi+"));
    // 1366 × 768 and at least 1200 × 700, within the screen: the offscreen screen is
    // smaller than both.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(m_window->minimumSize(), QSize(1200, 700).boundedTo(screen.size()));
    EXPECT_EQ(m_window->size(), QSize(1366, 768).boundedTo(screen.size()));
    EXPECT_TRUE(screen.contains(m_window->geometry()));
    EXPECT_TRUE(m_window->isVisible());
}

TEST_F(DesktopWindow, OpensAtTheSavedBounds)
{
    writeBounds(R"({"x":10.0,"y":20.0,"w":1300.0,"h":800.0})");
    setUpDesktopWindow(m_window.get());
    EXPECT_EQ(m_window->geometry(), QRect(10, 20, 1300, 800));
}

TEST_F(DesktopWindow, IgnoresADamagedFileAndLeavesItUntilTheNextMove)
{
    // A width of 1199.5 falls under the 1200 minimum, so the file is refused and the default size
    // is used.
    const QByteArray damaged(R"({"x":10.0,"y":20.0,"w":1199.5,"h":800.0})");
    writeBounds(damaged);
    setUpDesktopWindow(m_window.get());

    EXPECT_EQ(m_window->size(), QSize(1366, 768).boundedTo(QGuiApplication::primaryScreen()->availableGeometry().size()));
    // The condition never holds: this only waits 600 ms, so a save, if any, would have been
    // written by then.
    korvi::test::waitUntil([] { return false; }, 600);
    EXPECT_EQ(savedBounds(), damaged);
}

TEST_F(DesktopWindow, SavesTheBoundsAfterAMoveAndAResize)
{
    writeBounds(R"({"x":10.0,"y":20.0,"w":1300.0,"h":800.0})");
    setUpDesktopWindow(m_window.get());

    m_window->move(-40, 75);
    const QByteArray moved(R"({"x":-40.0,"y":75.0,"w":1300.0,"h":800.0})");
    // On failure the message shows what the file holds.
    EXPECT_TRUE(korvi::test::waitUntil([&] { return savedBounds() == moved; })) << savedBounds().toStdString();

    m_window->resize(1250, 720);
    const QByteArray resized(R"({"x":-40.0,"y":75.0,"w":1250.0,"h":720.0})");
    EXPECT_TRUE(korvi::test::waitUntil([&] { return savedBounds() == resized; })) << savedBounds().toStdString();
}

TEST_F(DesktopWindow, ASaveStillWaitingWhenTheWindowGoesIsWritten)
{
    m_window->setGeometry(0, 0, 1366, 768);
    m_window->show();
    // With a one-minute delay no timed save can come before the window is reset below.
    new WindowBoundsSaver(m_window.get(), std::chrono::minutes(1));

    m_window->move(33, 44);
    korvi::test::waitUntil([&] { return m_window->pos() == QPoint(33, 44); });
    EXPECT_EQ(savedBounds(), QByteArray()) << "still gathering events";
    m_window.reset();

    // Checked without waiting: the bounds are written by the time the window is destroyed.
    EXPECT_EQ(savedBounds(), QByteArray(R"({"x":33.0,"y":44.0,"w":1366.0,"h":768.0})"));
}
