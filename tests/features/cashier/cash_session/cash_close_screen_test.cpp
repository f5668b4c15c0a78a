/*
 * Checks the cash-closing screen against sessions whose figures are known in advance, by typing
 * counts, confirming, and then reading back the shown difference, the refusal label under the
 * count field, the snack bar, the stored session row and any printed report. Most tests follow one
 * order: sign in, build a session, push the screen from the till, and wait until its theoretical
 * figure matches before acting. The mandatory closing is built directly as a widget with its flag
 * set and is checked once for each role. The count-entry cases come from the shared typed-number
 * lists, so the screen refuses the same texts as the other amount boxes.
 */
#include "data/repositories/expenses/expenses_repository.h"
#include "features/cashier/cash_session/cash_close_screen.h"
#include "support/pdf_file.h"
#include "support/typed_numbers.h"
#include "../till_screen_test_support.h"
#include "ui/app_top_bar.h"
#include "ui/icon_tile_button.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QLabel>

namespace korvi::cashier::test {
namespace {

class CashCloseScreenTest : public TillScreenTest
{
protected:
    // Float 20 000, cash sales 35 000, mobile 10 000, a cash expense of 5 000, 2 000 put
    // in and 1 000 taken out: 51 000 Ar expected in the drawer.
    data::CashSession sessionOf51000(const data::User &by)
    {
        // The mobile sale goes through the books but not the drawer, so the expected cash is 20
        // 000 + 35 000 − 5 000 + 2 000 − 1 000 = 51 000.
        const data::CashSession session = openSession(20000, by);
        recordSale(cartOf(QStringLiteral("Riz"), 1, 35000), by, {}, session.id);
        recordSale(cartOf(QStringLiteral("Huile"), 1, 10000, QStringLiteral("mvola")), by, {}, session.id);
        data::NewExpense expense;
        expense.amount = 5000;
        expense.category = QStringLiteral("transport");
        expense.createdBy = by.id;
        expense.sessionId = session.id;
        // Each write is awaited so that every figure is stored before the screen is pushed and
        // reads them.
        await(container().expensesRepositoryProvider()->addExpense(expense));
        auto cash = container().cashSessionRepositoryProvider();
        // An "in" movement adds to the drawer and an "out" movement takes from it, which gives the
        // +2 000 and −1 000 in the sum above.
        await(cash->addMovement(2000, std::nullopt, session.id, QStringLiteral("in"), by.id));
        await(cash->addMovement(1000, std::nullopt, session.id, QStringLiteral("out"), by.id));
        return session;
    }

    // The ordinary closing, pushed from the till, once it shows its figures.
    CashCloseScreen *pushClosing(qint64 expected)
    {
        // Going to the till first makes the push stack the closing on top of it, so leaving
        // returns to "/cashier" at depth 1.
        router().go(QStringLiteral("/cashier"));
        router().push(QStringLiteral("/cash-session/close"));
        CashCloseScreen *screen = screenAs<CashCloseScreen>();
        if (screen)
            waitUntil([&] { return screen->session() && screen->theoretical() == expected; });
        return screen;
    }

    // Reads the row straight from the database rather than through the screen, and returns nullopt
    // when no row has this id.
    std::optional<data::CashSession> stored(const QString &id)
    {
        return await(container().appDatabaseProvider()->run([id](data::SqlConnection &c) {
            std::optional<data::CashSession> found;
            const QList<data::SqlRow> rows = c.select(
                QStringLiteral("SELECT status, counted_amount, close_theoretical, close_variance FROM cash_sessions "
                               "WHERE id = ?"),
                {id});
            if (!rows.isEmpty()) {
                data::CashSession s;
                s.status = rows[0].at(0).toString();
                // NULL columns stay empty optionals, so an unclosed session reports no counted
                // amount.
                if (!rows[0].at(1).isNull())
                    s.countedAmount = rows[0].at(1).toLongLong();
                if (!rows[0].at(2).isNull())
                    s.closeTheoretical = rows[0].at(2).toLongLong();
                if (!rows[0].at(3).isNull())
                    s.closeVariance = rows[0].at(3).toLongLong();
                found = s;
            }
            return found;
        }));
    }
};

// The difference is counted minus theoretical, worked out on each keystroke without any confirm.
TEST_F(CashCloseScreenTest, TheDifferenceFollowsEachKeystroke)
{
    signIn(cashier);
    sessionOf51000(cashier);
    CashCloseScreen *screen = pushClosing(51000);
    ASSERT_NE(screen, nullptr);
    // The field starts prefilled with "0".
    EXPECT_EQ(screen->countedField()->text(), QStringLiteral("0"));

    // 50 500 − 51 000 = −500 is a shortfall; 52 000 gives +1 000; an exact count is shown as
    // "Excédent + 0"; an emptied field reads as 0, so −51 000.
    const struct
    {
        const char *typed;
        const char *label;
        const char *amount;
    } cases[] = {{"50500", "Manquant", "\u2212 500 Ar"},
                 {"52000", "Excédent", "+ 1 000 Ar"},
                 {"51000", "Excédent", "+ 0 Ar"},
                 {"", "Manquant", "\u2212 51 000 Ar"}};
    for (const auto &c : cases) {
        typeInto(screen->countedField(), QString::fromLatin1(c.typed));
        EXPECT_EQ(screen->differenceLabel(), QString::fromUtf8(c.label)) << c.typed;
        EXPECT_EQ(screen->differenceText(), QString::fromUtf8(c.amount)) << c.typed;
        // Only the shortfall case is grabbed as an image.
        if (QByteArray(c.typed) == "50500")
            grab(QStringLiteral("cash_close_shortfall"));
    }
    // A count that does not read has no difference.
    typeInto(screen->countedField(), QStringLiteral("-12,5"));
    EXPECT_EQ(screen->countedField()->text(), QStringLiteral("-12,5"));
    EXPECT_EQ(screen->differenceLabel(), QString());
    EXPECT_EQ(screen->differenceText(), QStringLiteral("\u2014"));
}

// A refused count once said nothing until "Confirmer", and the difference then counted it
// as 0: the drawer looked 51 000 Ar short for one wrong key.
TEST_F(CashCloseScreenTest, ARefusedCountSaysWhyUnderTheFieldAsItIsTypedAndShowsNoDifference)
{
    signIn(cashier);
    const data::CashSession session = sessionOf51000(cashier);
    CashCloseScreen *screen = pushClosing(51000);
    ASSERT_NE(screen, nullptr);
    // The refusal label is found by its object name and exists before any refusal, only hidden.
    auto *error = screen->findChild<QLabel *>(QStringLiteral("cash-close-counted-error"));
    ASSERT_NE(error, nullptr);
    // The space is read as digit grouping, so "50 500" is accepted as 50 500.
    typeInto(screen->countedField(), QStringLiteral("50 500"));
    EXPECT_TRUE(error->isHidden());
    EXPECT_EQ(screen->differenceText(), QStringLiteral("\u2212 500 Ar"));

    // keyClicks appends to the current text, giving "50 500x".
    QTest::keyClicks(screen->countedField(), QStringLiteral("x"));
    EXPECT_FALSE(error->isHidden()) << "said as it is typed, before any confirming";
    EXPECT_EQ(error->text(), QString::fromUtf16(korvi::test::kInvalidAmount));
    EXPECT_EQ(screen->differenceLabel(), QString());
    EXPECT_EQ(screen->differenceText(), QStringLiteral("\u2014"));
    // Laid out again by the event loop: what follows makes room.
    EXPECT_TRUE(waitUntil([&] {
        return error->geometry().top() > screen->countedField()->geometry().bottom()
            && screen->confirmButton()->mapTo(screen, QPoint()).y()
            > error->mapTo(screen, QPoint(0, error->height())).y();
    })) << "under the field, above the button";
    grab(QStringLiteral("cash_close_refused"));

    // Confirming a refused count raises no snack bar and leaves the stored session open.
    click(screen, "cash-close-confirm");
    EXPECT_EQ(ui::SnackBar::current(screen), nullptr) << "the field already says why";
    EXPECT_EQ(stored(session.id)->status, QStringLiteral("open"));

    // Backspace removes the "x", which hides the label and brings back the −500 difference.
    QTest::keyClick(screen->countedField(), Qt::Key_Backspace);
    EXPECT_TRUE(error->isHidden());
    EXPECT_EQ(screen->differenceText(), QStringLiteral("\u2212 500 Ar"));
}

using CashClosingCountTest = CashCloseScreenTest;

// The difference of a refused count was once worked out from the part of the text typed
// before it stopped reading: "Excédent + 999 999 949 000 Ar" beside a count refused as
// too large.
TEST_F(CashClosingCountTest, ARefusedCountShowsNoDifferenceAndOneThatReadsShowsItsOwnAtOnce)
{
    signIn(cashier);
    sessionOf51000(cashier);
    CashCloseScreen *screen = pushClosing(51000);
    ASSERT_NE(screen, nullptr);
    auto *error = screen->findChild<QLabel *>(QStringLiteral("cash-close-counted-error"));
    ASSERT_NE(error, nullptr);
    // Each refused text here would read as a number if its bad part were dropped: a count over the
    // 1 000 000 000 000 bound, two decimal commas, and a letter O in place of a zero.
    const struct
    {
        const char *typed;
        const char *label; // none while the count is refused
        const char *amount;
    } cases[] = {{"10 000 000 000 000", "", "\u2014"}, {"52 000", "Excédent", "+ 1 000 Ar"},
                 {"12,5,6", "", "\u2014"},              {"50500", "Manquant", "\u2212 500 Ar"},
                 {"5O 500", "", "\u2014"},              {"51 000", "Excédent", "+ 0 Ar"}};
    for (const auto &c : cases) {
        // Key by key, as a cashier types it.
        typeInto(screen->countedField(), QString::fromUtf8(c.typed));
        // An empty expected label marks the case as refused, and the label must be visible exactly
        // then.
        const bool refused = *c.label == '\0';
        EXPECT_EQ(error->isHidden(), !refused) << c.typed;
        EXPECT_EQ(screen->differenceLabel(), QString::fromUtf8(c.label)) << c.typed;
        EXPECT_EQ(screen->differenceText(), QString::fromUtf8(c.amount)) << c.typed;
        if (QByteArray(c.typed) == "12,5,6")
            grab(QStringLiteral("cash_close_no_difference"));
    }
}

TEST_F(CashCloseScreenTest, ConfirmingClosesTheSessionPrintsTheFinalReportAndReturnsToTheTill)
{
    signIn(cashier);
    const data::CashSession session = sessionOf51000(cashier);
    CashCloseScreen *screen = pushClosing(51000);
    ASSERT_NE(screen, nullptr);
    typeInto(screen->countedField(), QStringLiteral("50500"));
    click(screen, "cash-close-confirm");
    // Busy is set as soon as confirm is clicked, before the closing write finishes.
    EXPECT_TRUE(screen->isBusy());

    // The screen leaves to the till only after the closing succeeds.
    ASSERT_TRUE(waitUntil([&] { return router().location() == QStringLiteral("/cashier"); }));
    EXPECT_EQ(snackOver(router().view()), QStringLiteral("Caisse clôturée"));
    const std::optional<data::CashSession> closed = stored(session.id);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->status, QStringLiteral("closed"));
    EXPECT_EQ(closed->countedAmount, 50500);
    EXPECT_EQ(closed->closeTheoretical, 51000);
    // The stored variance is counted minus theoretical: 50 500 − 51 000 = −500.
    EXPECT_EQ(closed->closeVariance, -500);
    // Exactly one report is printed, and its text carries the final mark, the count and the
    // variance.
    ASSERT_EQ(output.printed.size(), 1);
    const QString report = korvi::test::PdfFile(output.printed[0].pdf).text();
    EXPECT_TRUE(report.contains(QStringLiteral("FINAL"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("50 500 Ar"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("\u2212 500 Ar"))) << report.toStdString();
}

TEST_F(CashCloseScreenTest, AnEmptiedCountClosesWithZeroAndAFailedReportStillMovesOn)
{
    signIn(cashier);
    const data::CashSession session = openSession(8000, cashier);
    CashCloseScreen *screen = pushClosing(8000);
    ASSERT_NE(screen, nullptr);
    // The output is set to fail, so the print after closing fails; the test then checks that
    // navigation still happens.
    output.answer = korvi::test::RecordingOutput::Answer::Fail;
    // An emptied field closes as a count of 0, so the variance is 0 − 8 000 = −8 000.
    typeInto(screen->countedField(), QString());
    click(screen, "cash-close-confirm");
    ASSERT_TRUE(waitUntil([&] { return router().location() == QStringLiteral("/cashier"); }));
    EXPECT_EQ(stored(session.id)->countedAmount, 0);
    EXPECT_EQ(stored(session.id)->closeVariance, -8000);
}

TEST_F(CashCloseScreenTest, ACountBeyondAnyAmountIsRefusedAndNothingIsClosed)
{
    signIn(cashier);
    const data::CashSession session = openSession(8000, cashier);
    CashCloseScreen *screen = pushClosing(8000);
    ASSERT_NE(screen, nullptr);
    // setText places the whole text at once; the value is one above the 1 000 000 000 000 bound.
    screen->countedField()->setText(QStringLiteral("1000000000001"));
    click(screen, "cash-close-confirm");
    auto *error = screen->findChild<QLabel *>(QStringLiteral("cash-close-counted-error"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Montant trop grand (1 000 000 000 000 Ar au plus)"));
    // A refusal never starts the closing, so the screen is not busy and the row stays open.
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(stored(session.id)->status, QStringLiteral("open"));
}

TEST_F(CashCloseScreenTest, AFailedClosingIsToldAndTheButtonWorksAgain)
{
    signIn(cashier);
    const data::CashSession session = openSession(8000, cashier);
    CashCloseScreen *screen = pushClosing(8000);
    ASSERT_NE(screen, nullptr);
    // Closed from elsewhere before the screen heard of it.
    await(container().cashSessionRepositoryProvider()->closeSession(8000, session.id));
    screen->confirm();
    // The screen is busy until the failure comes back. After the snack bar it is idle again and
    // the button has no graphics effect left.
    EXPECT_TRUE(screen->isBusy());
    EXPECT_EQ(snackOver(screen), QStringLiteral("caisse déjà clôturée"));
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(screen->confirmButton()->graphicsEffect(), nullptr);
    EXPECT_TRUE(output.printed.isEmpty());
    // With no session open any more, only the top bar is left; its arrow goes to the till.
    ASSERT_TRUE(waitUntil([&] { return !screen->session(); }));
    QTest::mouseClick(screen->topBar()->backButton(), Qt::LeftButton);
    EXPECT_EQ(router().location(), QStringLiteral("/cashier"));
}

TEST_F(CashCloseScreenTest, TheOrdinaryBackArrowEscapeAndAltLeftLeaveTheRouteAndTheSessionOpen)
{
    signIn(cashier);
    const data::CashSession session = openSession(8000, cashier);
    // The window is shown and made active so that the count field can take keyboard focus.
    router().view()->window()->show();
    QApplication::setActiveWindow(router().view()->window());
    // 0 is the back arrow, 1 is Escape and 2 is Alt+Left; each pass pushes a fresh closing and
    // must end on the till at depth 1.
    for (const int way : {0, 1, 2}) {
        CashCloseScreen *screen = pushClosing(8000);
        ASSERT_NE(screen, nullptr);
        // The count is typed at once, over the prefilled 0.
        ASSERT_TRUE(waitUntil([screen] { return screen->countedField()->hasFocus(); })) << way;
        // With the prefilled "0" selected, the first typed digit replaces it.
        EXPECT_EQ(screen->countedField()->selectedText(), QStringLiteral("0")) << way;
        if (way == 0)
            QTest::mouseClick(screen->topBar()->backButton(), Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(screen->countedField(), Qt::Key_Escape);
        else
            QTest::keyClick(screen->countedField(), Qt::Key_Left, Qt::AltModifier);
        EXPECT_EQ(router().location(), QStringLiteral("/cashier")) << way;
        EXPECT_EQ(router().depth(), 1) << way;
    }
    EXPECT_EQ(stored(session.id)->status, QStringLiteral("open"));
}

// One role's case: name suffixes the test name, admin picks the user, and destination is where
// leaving must lead.
struct LeaveCase
{
    const char *name;
    bool admin;
    const char *destination;
};

class MandatoryClosingTest : public CashCloseScreenTest, public ::testing::WithParamInterface<LeaveCase>
{
};

TEST_P(MandatoryClosingTest, LeavingTakesTheUserToTheirSectionAndKeepsTheSessionOpen)
{
    const data::User &user = GetParam().admin ? admin : cashier;
    signIn(user);
    const data::CashSession session = openSession(8000, user);
    router().go(QStringLiteral("/more"));
    // The screen is built directly on the stack with the mandatory flag, while the router stays on
    // "/more".
    CashCloseScreen screen(container(), router(), true);
    screen.resize(900, 640);
    screen.show();
    // With no sales, the theoretical amount is just the 8 000 float.
    ASSERT_TRUE(waitUntil([&] { return screen.theoretical() == 8000; }));
    if (!GetParam().admin)
        ui::test::keepForLooking(screen.grab().toImage(), QStringLiteral("cash_close_mandatory"));

    // While the closing runs, leaving does nothing.
    await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
        // The trigger aborts every update of cash_sessions, so the confirm below can only fail and
        // the session stays open.
        c.execute(QStringLiteral("CREATE TRIGGER slow_close BEFORE UPDATE ON cash_sessions "
                                 "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    }));
    screen.confirm();
    ASSERT_TRUE(screen.isBusy());
    // Leaving is ignored while busy, so the router stays on "/more".
    screen.leaveMandatoryClosure();
    EXPECT_EQ(router().location(), QStringLiteral("/more"));
    ASSERT_TRUE(waitUntil([&] { return !screen.isBusy(); }));

    // Once idle, the back arrow and Escape each lead to the role's section: "/home" for the
    // administrator and "/products" for the cashier.
    QTest::mouseClick(screen.topBar()->backButton(), Qt::LeftButton);
    EXPECT_EQ(router().location(), QString::fromLatin1(GetParam().destination));
    router().go(QStringLiteral("/more"));
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_EQ(router().location(), QString::fromLatin1(GetParam().destination));
    EXPECT_EQ(stored(session.id)->status, QStringLiteral("open"));
}

INSTANTIATE_TEST_SUITE_P(Roles, MandatoryClosingTest,
                         ::testing::Values(LeaveCase{"administrator", true, "/home"},
                                           LeaveCase{"cashier", false, "/products"}),
                         [](const auto &instance) { return std::string(instance.param.name); });

// Each parameter is a typed number paired with the way it is entered, typed or pasted.
class CashCountEntryTest
    : public CashCloseScreenTest
    , public korvi::test::TypedNumberParams
{
};

TEST_P(CashCountEntryTest, ClosesOnlyOnAWholeCountWithinTheBoundAndRefusesAnyOtherTextLeavingTheSessionOpen)
{
    const auto &[number, entry] = GetParam();
    signIn(cashier);
    const data::CashSession session = openSession(8000, cashier);
    CashCloseScreen *screen = pushClosing(8000);
    ASSERT_NE(screen, nullptr);
    // The text must come through whole, with no character filtered out.
    korvi::test::enterText(screen->countedField(), number.typed(), entry);
    EXPECT_EQ(screen->countedField()->text(), number.typed()) << "nothing typed is dropped";
    // 20 000 counted against 8 000 expected gives +12 000.
    if (QByteArray(number.text) == "20 000" && entry == korvi::test::Entry::typed) {
        EXPECT_EQ(screen->differenceText(), QStringLiteral("+ 12 000 Ar"));
        grab(QStringLiteral("cash_close_written"));
    }
    click(screen, "cash-close-confirm");
    // A number that carries a refusal message must show that message inline, with no snack bar, no
    // busy state and no stored count.
    if (const std::optional<QString> refusal = number.amountRefusal()) {
        auto *error = screen->findChild<QLabel *>(QStringLiteral("cash-close-counted-error"));
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(error->text(), *refusal);
        EXPECT_EQ(ui::SnackBar::current(screen), nullptr);
        EXPECT_FALSE(screen->isBusy());
        EXPECT_EQ(stored(session.id)->status, QStringLiteral("open"));
        // The counted column stays NULL, so the optional is empty.
        EXPECT_EQ(stored(session.id)->countedAmount, std::nullopt);
    } else {
        ASSERT_TRUE(waitUntil([&] { return stored(session.id)->status == QStringLiteral("closed"); }));
        // An accepted text closes the session with exactly the number's value as the count.
        EXPECT_EQ(stored(session.id)->countedAmount, number.value);
    }
}

// The same test runs over the plain typed numbers and over the written amounts.
INSTANTIATE_TEST_SUITE_P(Texts, CashCountEntryTest, korvi::test::typedNumberCases(), korvi::test::typedNumberName);
INSTANTIATE_TEST_SUITE_P(WrittenAmountsTest, CashCountEntryTest, korvi::test::writtenAmountCases(),
                         korvi::test::typedNumberName);

} // namespace
} // namespace korvi::cashier::test
