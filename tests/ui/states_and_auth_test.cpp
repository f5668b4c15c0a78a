/*
 * Checks the list state widgets (empty, error and loading) and the sign-in pieces against the
 * theme's fonts, colours and sizes. The fixture applies the shared theme before each test, so
 * colours are compared against the same palette the program draws with. The frame tests resize a
 * DesktopAuthFrame, then compare its card size, its side pane and its placement to fixed values.
 * They also check cardSizeFor against the card the layout actually produced, so the computation
 * and the layout must agree.
 */
#include "ui/app_colors.h"
#include "ui/app_icons.h"
#include "ui/auth_field.h"
#include "ui/auth_label.h"
#include "ui/brand_pane.h"
#include "ui/desktop_auth_frame.h"
#include "ui/empty_state.h"
#include "ui/error_state.h"
#include "ui/loading_state.h"
#include "ui/spinner.h"
#include "support/ui_test_support.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace korvi::ui {
namespace {

class StatesAndAuth : public ::testing::Test
{
protected:
    // Runs before every test, so the label colours and font sizes below are read under the
    // application theme.
    void SetUp() override { test::ensureTheme(); }
};

TEST_F(StatesAndAuth, ListStatesShowTheirTexts)
{
    EmptyState empty(icons::box, QStringLiteral("Inventaire"), QStringLiteral("Aucun produit à inventorier."));
    EXPECT_EQ(empty.titleLabel()->text(), QStringLiteral("Inventaire"));
    // QFontInfo reports the pixel size the font resolved to, not only the size that was asked for.
    EXPECT_EQ(QFontInfo(empty.titleLabel()->font()).pixelSize(), 17);
    EXPECT_EQ(empty.messageLabel()->palette().color(QPalette::WindowText), colors::mutedGrey);

    int retries = 0;
    ErrorState error([&retries] { ++retries; });
    EXPECT_EQ(error.titleLabel()->text(), QStringLiteral("Une erreur est survenue"));
    EXPECT_EQ(error.messageLabel()->text(), QStringLiteral("Vérifiez votre connexion et réessayez."));
    EXPECT_EQ(error.retryButton()->text(), QStringLiteral("Réessayer"));
    // The widget is shown first so that the button receiving the click is visible.
    error.show();
    QTest::mouseClick(error.retryButton(), Qt::LeftButton);
    EXPECT_EQ(retries, 1);

    LoadingState loading;
    EXPECT_EQ(loading.label()->text(), QString::fromUtf16(u"Chargement\u2026"));
    EXPECT_EQ(loading.spinner()->size(), QSize(44, 44));
    EXPECT_EQ(loading.spinner()->color(), colors::brandViolet);
}

TEST_F(StatesAndAuth, AuthFieldOutlineFollowsFocusAndErrors)
{
    QWidget window;
    auto *field = new AuthField(6, &window);
    auto *other = new QLineEdit(&window);
    field->setValidator([](const QString &text) {
        // An empty string means valid and any other text is the error: "12" fails, and "1234"
        // after the second keyClicks passes.
        return text.size() >= 4 ? QString() : QStringLiteral("Le code doit avoir 4 à 6 chiffres.");
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_DOUBLE_EQ(field->lineEdit()->font().letterSpacing(), 6);
    EXPECT_EQ(field->lineEdit()->font().weight(), QFont::DemiBold);

    // Focus starts elsewhere so the outline is at rest (1 px, line colour), then turns 1.5 px
    // brand colour once the field's own editor has focus.
    other->setFocus();
    EXPECT_EQ(field->outlineColor(), colors::line);
    EXPECT_DOUBLE_EQ(field->outlineWidth(), 1.0);
    field->lineEdit()->setFocus();
    EXPECT_EQ(field->outlineColor(), colors::brandViolet);
    EXPECT_DOUBLE_EQ(field->outlineWidth(), 1.5);

    QTest::keyClicks(field->lineEdit(), QStringLiteral("12"));
    EXPECT_FALSE(field->validate());
    EXPECT_EQ(field->errorText(), QStringLiteral("Le code doit avoir 4 à 6 chiffres."));
    // An error outranks focus: the editor still has focus here, yet the outline turns red.
    EXPECT_EQ(field->outlineColor(), colors::dangerRed);
    QTest::keyClicks(field->lineEdit(), QStringLiteral("34"));
    EXPECT_TRUE(field->validate());
    EXPECT_TRUE(field->errorText().isEmpty());

    field->setObscured(true);
    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);
    AuthLabel label(QStringLiteral("Code PIN"));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), colors::authLabel);
    EXPECT_EQ(label.contentsMargins().bottom(), 7);
}

struct FrameCase
{
    QSize window;
    bool pane;
    QSize card;
};

// Worked from the table: a window 870 wide shows the 290 px pane and a 750-wide card, but 869
// shows neither. The height is 680 capped at window height less 48, so 800 gives 680 and 600 gives
// 552.
TEST_F(StatesAndAuth, AuthFrameCardSizeAndBrandPaneThreshold)
{
    // A 460 × 680 card (PIN sign-in).
    const FrameCase cases[] = {
        {{870, 800}, true, {750, 680}},
        {{869, 800}, false, {460, 680}},
        {{1366, 768}, true, {750, 680}},
        {{1366, 600}, true, {750, 552}},   // window height less 48
        {{1366, 408}, true, {750, 360}},
        {{1366, 300}, true, {750, 360}},   // never below 360: the page scrolls
        {{500, 700}, false, {460, 652}},
    };
    for (const FrameCase &c : cases) {
        // Each case builds a fresh frame, so no size left by an earlier case affects the next one.
        DesktopAuthFrame frame(new QLabel(QStringLiteral("Connexion")), 460, 680);
        frame.resize(c.window);
        frame.show();
        EXPECT_EQ(frame.brandPaneShown(), c.pane) << c.window.width() << "x" << c.window.height();
        EXPECT_EQ(frame.card()->size(), c.card) << c.window.width() << "x" << c.window.height();
        // cardSizeFor is given only the window size, yet must match the card the layout produced.
        EXPECT_EQ(frame.cardSizeFor(c.window), c.card);
        EXPECT_EQ(!frame.brandPane()->isHidden(), c.pane);
    }
}

TEST_F(StatesAndAuth, AuthFrameCentresTheCardAndShowsTheVersion)
{
    DesktopAuthFrame frame(new QLabel(QStringLiteral("Connexion")), 460, 620);
    frame.resize(1366, 768);
    frame.show();
    const QRect card = frame.card()->geometry();
    // Worked: a 750-wide card whose left is (1366 − 750) / 2 = 308 ends at 1057, and QRect::center
    // gives (308 + 1057) / 2 = 682, one less than half of 1366.
    EXPECT_EQ(card.center().x(), 1366 / 2 - 1);
    // Vertically: (768 − 620) / 2 = 74.
    EXPECT_EQ(card.top(), (768 - 620) / 2);
    EXPECT_EQ(frame.brandPane()->width(), 290);
    EXPECT_TRUE(frame.brandPane()->versionLabel()->text().startsWith(QStringLiteral("Version PC ")));
    // The child starts right where the 290 px pane ends.
    EXPECT_EQ(frame.child()->geometry().left(), 290);
}

} // namespace
} // namespace korvi::ui
