/*
 * Tests the banner widgets: the size, ring, initials and tap of the avatar, the round button and
 * its badge, the gradient banner's rounded bottom, the stack that lays a banner behind content,
 * and the header that puts titles, bell, logo tile and avatar together. Every test first installs
 * the theme through the fixture. Geometry is read from the widgets, and colours are read from
 * pixels of test::render, which draws on a transparent image so that unpainted pixels keep alpha
 * 0. Clicks go through QTest on shown widgets.
 */
#include "ui/app_banner.h"
#include "ui/app_colors.h"
#include "ui/banner_avatar.h"
#include "ui/banner_circle_button.h"
#include "ui/banner_header.h"
#include "ui/banner_logo_tile.h"
#include "ui/banner_stack.h"
#include "ui/app_icons.h"
#include "ui/elided_label.h"
#include "support/ui_test_support.h"

#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace korvi::ui {
namespace {

// Counts the widgets that show as windows of their own while it lives.
class WindowShowCounter : public QObject
{
public:
    // Installed on the application, the filter sees events of every object, so it counts windows
    // shown anywhere while the counter lives. The destructor removes it so that later tests are
    // not counted.
    WindowShowCounter() { qApp->installEventFilter(this); }
    ~WindowShowCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (auto *widget = qobject_cast<QWidget *>(object); widget && widget->isWindow() && event->type() == QEvent::Show)
            ++count;
        // Returning false lets every event reach its object; the counter only watches.
        return false;
    }
};

class Banners : public ::testing::Test
{
protected:
    // ensureTheme applies the theme only the first time, so each test runs themed without applying
    // it again.
    void SetUp() override { test::ensureTheme(); }
};

struct AvatarCase
{
    int size;
    int ring;
    qreal initials;
};

TEST_F(Banners, AvatarRingAndInitialsBySize)
{
    // The cases sit on both sides of 60: sizes 62 and 60 expect a 3-pixel ring and initials of 19,
    // while 59 and 42 expect a 2-pixel ring and initials of 13.
    const AvatarCase cases[] = {{62, 3, 19}, {60, 3, 19}, {59, 2, 13}, {42, 2, 13}};
    for (const AvatarCase &c : cases) {
        BannerAvatar avatar(QStringLiteral("RA"), c.size);
        EXPECT_EQ(avatar.size(), QSize(c.size, c.size)) << c.size;
        EXPECT_EQ(avatar.ringWidth(), c.ring) << c.size;
        EXPECT_EQ(avatar.initialsSize(), c.initials) << c.size;
    }
}

TEST_F(Banners, AvatarRunsItsTapOnlyWhenGiven)
{
    int taps = 0;
    BannerAvatar tappable(QStringLiteral("RA"), 42, [&taps] { ++taps; });
    BannerAvatar still(QStringLiteral("RA"), 42);
    tappable.show();
    still.show();
    // Both avatars are clicked, so a single tap proves that only the one given a callback counts
    // it.
    QTest::mouseClick(&tappable, Qt::LeftButton);
    QTest::mouseClick(&still, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    const QImage image = test::render(&tappable, {42, 42});
    // Pixel (21, 8) lies inside the 42-pixel avatar above its centre, where the test expects the
    // white inner disc rather than the ring or the initials.
    EXPECT_EQ(image.pixelColor(21, 8).rgb(), colors::white.rgb()); // the inner disc
}

TEST_F(Banners, CircleButtonBadgeIsDrawnOnlyWhenAsked)
{
    int taps = 0;
    BannerCircleButton bell(icons::bell, 20, false, [&taps] { ++taps; });
    EXPECT_EQ(bell.size(), QSize(42, 42));
    // (36, 6) is near the top-right corner of the 42×42 button; the same pixel is compared before
    // and after setBadge(true).
    const QPoint dot(36, 6);
    EXPECT_NE(test::render(&bell, {42, 42}).pixelColor(dot).rgb(), colors::badgeYellow.rgb());
    bell.setBadge(true);
    EXPECT_EQ(test::render(&bell, {42, 42}).pixelColor(dot).rgb(), colors::badgeYellow.rgb());
    bell.show();
    QTest::mouseClick(&bell, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST_F(Banners, BannerIsGradientWithRoundedBottom)
{
    AppBanner banner(196, 90);
    const QImage image = test::render(&banner, {400, 196});
    EXPECT_EQ(banner.height(), 196);
    EXPECT_EQ(image.pixelColor(1, 195).alpha(), 0);       // cut by the rounded corner
    EXPECT_EQ(image.pixelColor(200, 195).alpha(), 255);    // the bottom edge between them
    const QColor topLeft = image.pixelColor(2, 2);
    const QColor bottomRight = image.pixelColor(360, 150);
    // Channel comparisons instead of exact colours accept any gradient going from bluish at the
    // top left towards redder at the bottom right.
    EXPECT_GT(topLeft.blue(), topLeft.red());       // starts blue-violet
    EXPECT_GT(bottomRight.red(), topLeft.red());    // ends towards magenta
}

TEST_F(Banners, StackPinsTheBannerBehindTheChild)
{
    auto *banner = new AppBanner(186, 80);
    auto *child = new QLabel(QStringLiteral("Contenu"));
    child->setMinimumHeight(500);
    BannerStack stack(banner, child);
    stack.resize(600, 700);
    stack.show();
    // The banner keeps its own 186 height at the top, while the child fills the whole 600×700
    // stack and so covers the banner from y = 0.
    EXPECT_EQ(banner->geometry(), QRect(0, 0, 600, 186));
    EXPECT_EQ(child->geometry(), QRect(0, 0, 600, 700));
    // The stack's size hint is the child's, so the banner adds nothing to what a layout gives the
    // stack.
    EXPECT_EQ(stack.sizeHint(), child->sizeHint());
    // The child is above the banner.
    EXPECT_EQ(stack.childAt(10, 10), child);
}

TEST_F(Banners, HeaderLaysOutTitlesBellAndAvatar)
{
    int bells = 0;
    // Made before the header so that a window shown during the header's construction would be
    // counted.
    WindowShowCounter windows;
    BannerHeader header({.title = QStringLiteral("Épicerie Rasoa, la plus belle boutique de tout Antananarivo"),
                         .subtitle = QStringLiteral("Lundi 6 janvier"),
                         .large = true,
                         .badge = true,
                         .onBell = [&bells] { ++bells; },
                         .initials = QStringLiteral("RA")});
    // Nothing of it opens as a window of its own (which would take the activation from
    // the program's window) before the header shows.
    EXPECT_EQ(windows.count, 0);
    header.resize(420, 90);
    // Activating the layout places the children at 420×90 without showing the header, so the
    // geometry below is read before any show.
    header.layout()->activate();
    EXPECT_EQ(QFontInfo(header.titleLabel()->font()).pixelSize(), 21);
    EXPECT_EQ(header.titleLabel()->palette().color(QPalette::WindowText), colors::white);
    EXPECT_TRUE(header.titleLabel()->isElided());
    EXPECT_TRUE(header.bellButton()->hasBadge());
    EXPECT_EQ(header.avatar()->size(), QSize(42, 42));
    // right() is the last pixel column, so 420 - 20 - 1 = 399 means a 20-pixel margin on the
    // right.
    EXPECT_EQ(header.avatar()->geometry().right(), 420 - 20 - 1);
    // The bell is expected centred in the height below a 20-pixel top margin; at height 90 that is
    // 20 + (90 - 20 - 42) / 2 = 34, 42 being the button's size.
    EXPECT_EQ(header.bellButton()->geometry().top(), 20 + (header.height() - 20 - 42) / 2);
    EXPECT_NE(header.findChild<BannerLogoTile *>(), nullptr);
    // Shown only after the window count above has been checked, because a click needs a visible
    // widget.
    header.show();
    QTest::mouseClick(header.bellButton(), Qt::LeftButton);
    EXPECT_EQ(bells, 1);

    // With only a title given and large unset, the title is expected at 15 pixels instead of 21,
    // and the subtitle label is hidden.
    BannerHeader small({.title = QStringLiteral("Stock")});
    EXPECT_EQ(QFontInfo(small.titleLabel()->font()).pixelSize(), 15);
    EXPECT_TRUE(small.subtitleLabel()->isHidden());
}

} // namespace
} // namespace korvi::ui
