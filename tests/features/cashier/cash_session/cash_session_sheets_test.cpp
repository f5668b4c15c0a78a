/*
 * Checks the sheets around a cash session: the opening sheet with its float, the session sheet
 * with its live figures and buttons, the movement sheet, and the shared whole-ariary reading of
 * amounts. Each test starts signed in as the cashier on "/products" and opens its sheet over a
 * host widget owned by the fixture. It then acts on the sheet and checks the database, either with
 * row counts from SQL or by waiting on the live open session. The show functions return futures
 * that finish when the sheet is done, and the tests wait on them or check that they stay pending.
 * The entry tests run every typed number through both the float box and the movement amount box.
 */
#include "data/repositories/expenses/expenses_repository.h"
#include "features/cashier/cash_session/cash_close_screen.h"
#include "features/cashier/cash_session/cash_movement_sheet.h"
#include "features/cashier/cash_session/cash_session_sheet.h"
#include "features/cashier/cash_session/cash_sheet_parts.h"
#include "features/cashier/cash_session/open_cash_session_sheet.h"
#include "features/shell/session_badge.h"
#include "support/pdf_file.h"
#include "support/typed_numbers.h"
#include "../till_screen_test_support.h"

#include <QLabel>

namespace korvi::cashier::test {
namespace {

using internal::KvRow;

class CashSessionSheetsTest : public TillScreenTest
{
protected:
    // The base setup runs first, so the container and router exist before signing in and
    // navigating.
    void SetUp() override
    {
        TillScreenTest::SetUp();
        signIn(cashier);
        router().go(QStringLiteral("/products"));
    }

    // The window the sheets open over: one of the test's own, which no navigation of the
    // router can take away while a sheet is open.
    QWidget *here()
    {
        // The host is sized and shown only on first use; later calls in the same test reuse it.
        if (!m_host.isVisible()) {
            m_host.resize(1000, 700);
            m_host.show();
        }
        return &m_host;
    }

    // As a fixture member, the host outlives every sheet opened in the test and goes with the
    // fixture.
    QWidget m_host;

    // The open session, once the live value shows one (it follows the writes a moment later).
    std::optional<data::CashSession> openNow()
    {
        auto session = container().openSessionProvider();
        return valueWhen(*session, [](const std::optional<data::CashSession> &open) { return open.has_value(); });
    }

    // Runs one scalar query and returns its first value as a number; callers build the SQL,
    // including any arguments.
    qint64 count(const QString &sql)
    {
        return await(container().appDatabaseProvider()->run(
            [sql](data::SqlConnection &c) { return c.selectValue(sql).toLongLong(); }));
    }

    // Float 20 000; cash sales 35 000, mobile money 10 000; a cash expense of 5 000,
    // 2 000 put in, 1 000 taken out.
    data::CashSession busySession()
    {
        // These are the same figures as the closing tests: 51 000 expected in the drawer and 45
        // 000 collected in all.
        const data::CashSession session = openSession(20000, cashier);
        recordSale(cartOf(QStringLiteral("Riz"), 1, 35000), cashier, {}, session.id);
        recordSale(cartOf(QStringLiteral("Huile"), 1, 10000, QStringLiteral("mvola")), cashier, {}, session.id);
        data::NewExpense expense;
        expense.amount = 5000;
        expense.category = QStringLiteral("transport");
        expense.createdBy = cashier.id;
        expense.sessionId = session.id;
        await(container().expensesRepositoryProvider()->addExpense(expense));
        auto cash = container().cashSessionRepositoryProvider();
        await(cash->addMovement(2000, std::nullopt, session.id, QStringLiteral("in"), cashier.id));
        await(cash->addMovement(1000, std::nullopt, session.id, QStringLiteral("out"), cashier.id));
        return session;
    }
};

TEST(WholeAriaryTest, ABlankTextIsZeroAndAnyOtherIsReadAsEveryAmountBoxReadsIt)
{
    // Blank and all-space texts read as zero rather than being refused.
    EXPECT_EQ(internal::parseWholeAriary(QString()), 0);
    EXPECT_EQ(internal::parseWholeAriary(QStringLiteral("   ")), 0);
    // An empty refusal means accepted, so the bound itself, 1 000 000 000 000, passes.
    EXPECT_EQ(internal::wholeAriaryRefusal(QStringLiteral("1000000000000")), QString());
    // For each shared number, parsing gives its value exactly when it has no refusal, and the
    // refusal text matches the amount boxes' own message.
    for (const korvi::test::TypedNumber &number : korvi::test::kTypedNumbers) {
        const std::optional<QString> refusal = number.amountRefusal();
        EXPECT_EQ(internal::parseWholeAriary(number.typed()),
                  refusal ? std::nullopt : std::optional<qint64>(number.value))
            << number.text;
        EXPECT_EQ(internal::wholeAriaryRefusal(number.typed()), refusal.value_or(QString())) << number.text;
    }
}

TEST_F(CashSessionSheetsTest, OpeningWithTheFieldEmptiedOpensWithAFloatOfZero)
{
    QFuture<bool> opened = showOpenCashSessionSheet(here(), container());
    OpenCashSessionSheet *sheet = openSheet<OpenCashSessionSheet>();
    ASSERT_NE(sheet, nullptr);
    // The float field starts at "0"; clearing it still opens, with a float of 0.
    EXPECT_EQ(sheet->floatField()->text(), QStringLiteral("0"));
    grab(QStringLiteral("cash_open_sheet"));
    typeInto(sheet->floatField(), QString());
    click(sheet, "cash-open-button");
    ASSERT_TRUE(waitUntil([&] { return opened.isFinished(); }));
    // A successful opening finishes the future with true.
    EXPECT_TRUE(opened.result());
    const std::optional<data::CashSession> session = openNow();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->openingFloat, 0);
    EXPECT_EQ(session->cashierName, QStringLiteral("Aina Rakoto"));
    EXPECT_EQ(session->openedBy, cashier.id);
}

TEST_F(CashSessionSheetsTest, OpeningWhenASessionWasOpenedMeanwhileGoesOnWithIt)
{
    QFuture<bool> opened = showOpenCashSessionSheet(here(), container());
    OpenCashSessionSheet *sheet = openSheet<OpenCashSessionSheet>();
    ASSERT_NE(sheet, nullptr);
    // Another session is opened after the sheet is shown, so the sheet's own opening finds one
    // already there.
    const data::CashSession other = openSession(5000, admin);
    typeInto(sheet->floatField(), QStringLiteral("20000"));
    click(sheet, "cash-open-button");
    ASSERT_TRUE(waitUntil([&] { return opened.isFinished(); }));
    EXPECT_TRUE(opened.result());
    // A single row, and it is the administrator's: the sheet takes the existing session instead of
    // inserting a second.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cash_sessions")), 1);
    EXPECT_EQ(openNow()->id, other.id);
}

TEST_F(CashSessionSheetsTest, AnyOtherFailureIsToldAndTheSheetStaysUsable)
{
    QFuture<bool> opened = showOpenCashSessionSheet(here(), container());
    OpenCashSessionSheet *sheet = openSheet<OpenCashSessionSheet>();
    ASSERT_NE(sheet, nullptr);
    // Writes to the sessions table now fail inside the database.
    await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
        // The trigger aborts every insert into cash_sessions with a database error.
        c.execute(QStringLiteral("CREATE TRIGGER refuse_sessions BEFORE INSERT ON cash_sessions "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }));
    click(sheet, "cash-open-button");
    // The failure is shown as a generic snack bar. The sheet is idle again, its future is still
    // pending and the same sheet stays open for another try.
    EXPECT_EQ(snackOver(sheet), QStringLiteral("L'enregistrement a échoué. Réessayez."));
    EXPECT_FALSE(sheet->isBusy());
    EXPECT_FALSE(opened.isFinished());
    EXPECT_EQ(openSheet<OpenCashSessionSheet>(), sheet);
}

TEST_F(CashSessionSheetsTest, AFloatThatIsNotWholeAriaryIsRefusedAndNobodySignedInOpensNothing)
{
    QFuture<bool> opened = showOpenCashSessionSheet(here(), container());
    OpenCashSessionSheet *sheet = openSheet<OpenCashSessionSheet>();
    ASSERT_NE(sheet, nullptr);
    // "12,5" is not a whole amount, so the refusal appears in the label under the field.
    sheet->floatField()->setText(QStringLiteral("12,5"));
    click(sheet, "cash-open-button");
    ASSERT_NE(sheet->findChild<QLabel *>(QStringLiteral("cash-float-field-error")), nullptr);
    EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("cash-float-field-error"))->text(),
              QStringLiteral("Entrez un montant valide (≥ 0)"));
    EXPECT_FALSE(sheet->isBusy());

    // After logout, a valid float opens nothing and leaves the future pending; the short wait
    // gives any write time to happen.
    container().authControllerProvider().logout();
    typeInto(sheet->floatField(), QStringLiteral("1000"));
    click(sheet, "cash-open-button");
    QTest::qWait(100);
    EXPECT_FALSE(opened.isFinished());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cash_sessions")), 0);

    // Closing the window ends the future with false.
    sheet->window()->close();
    ASSERT_TRUE(waitUntil([&] { return opened.isFinished(); }));
    EXPECT_FALSE(opened.result());
}

TEST_F(CashSessionSheetsTest, AFloatPastTheLargestAmountIsRefusedWithItsLimitAndOneAtItOpens)
{
    QFuture<bool> opened = showOpenCashSessionSheet(here(), container());
    OpenCashSessionSheet *sheet = openSheet<OpenCashSessionSheet>();
    ASSERT_NE(sheet, nullptr);
    // One ariary over the bound is refused with the limit in the message, and no row is written.
    typeInto(sheet->floatField(), QStringLiteral("1000000000001"));
    click(sheet, "cash-open-button");
    ASSERT_NE(sheet->findChild<QLabel *>(QStringLiteral("cash-float-field-error")), nullptr);
    EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("cash-float-field-error"))->text(),
              QStringLiteral("Montant trop grand (1 000 000 000 000 Ar au plus)"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cash_sessions")), 0);

    // Exactly the bound is accepted and stored as the float.
    typeInto(sheet->floatField(), QStringLiteral("1000000000000"));
    click(sheet, "cash-open-button");
    ASSERT_TRUE(waitUntil([&] { return opened.isFinished(); }));
    EXPECT_TRUE(opened.result());
    EXPECT_EQ(openNow()->openingFloat, Q_INT64_C(1000000000000));
}

TEST_F(CashSessionSheetsTest, TheSessionSheetShowsTheLiveFiguresAndTheCashExpectedInTheDrawer)
{
    const data::CashSession session = busySession();
    showCashSessionSheet(here(), container(), router(), session);
    CashSessionSheet *sheet = openSheet<CashSessionSheet>();
    ASSERT_NE(sheet, nullptr);
    // The figures arrive live, so the test waits until the sale count reads 2 before checking any
    // row.
    ASSERT_TRUE(waitUntil([&] { return sheet->row(QStringLiteral("cash-row-count"))->value() == QStringLiteral("2"); }));

    const struct
    {
        const char *row;
        const char *label;
        const char *value;
    } expected[] = {{"cash-row-float", "Fond de caisse", "20 000 Ar"},
                    {"cash-row-collected", "Total encaissé", "45 000 Ar"},
                    {"cash-row-cash", "dont espèces", "35 000 Ar"},
                    {"cash-row-mobile", "dont Mobile Money", "10 000 Ar"},
                    {"cash-row-count", "Nombre de ventes", "2"},
                    {"cash-row-expenses", "Dépenses (tiroir)", "\u2212 5 000 Ar"},
                    {"cash-row-out", "Sorties de caisse", "\u2212 1 000 Ar"},
                    {"cash-row-in", "Entrées de caisse", "+ 2 000 Ar"},
                    {"cash-row-theoretical", "Solde théorique", "51 000 Ar"}};
    for (const auto &e : expected) {
        KvRow *row = sheet->row(QString::fromLatin1(e.row));
        ASSERT_NE(row, nullptr) << e.row;
        EXPECT_EQ(row->label(), QString::fromUtf8(e.label)) << e.row;
        EXPECT_EQ(row->value(), QString::fromUtf8(e.value)) << e.row;
    }
    // With no card sale, the card row does not exist at all.
    EXPECT_EQ(sheet->row(QStringLiteral("cash-row-card")), nullptr);
    grab(QStringLiteral("cash_session_sheet"));

    // A card sale recorded while the sheet is open shows at once.
    recordSale(cartOf(QStringLiteral("Sucre"), 1, 3000, QStringLiteral("carte")), cashier, {}, session.id);
    ASSERT_TRUE(waitUntil([&] { return sheet->row(QStringLiteral("cash-row-card")) != nullptr; }));
    EXPECT_EQ(sheet->row(QStringLiteral("cash-row-card"))->value(), QStringLiteral("3 000 Ar"));
    EXPECT_EQ(sheet->row(QStringLiteral("cash-row-collected"))->value(), QStringLiteral("48 000 Ar"));
    EXPECT_EQ(sheet->row(QStringLiteral("cash-row-theoretical"))->value(), QStringLiteral("51 000 Ar"));
}

TEST_F(CashSessionSheetsTest, AQuietSessionShowsNoExpenseNoMovementAndNoCardRow)
{
    const data::CashSession session = openSession(15000, cashier);
    showCashSessionSheet(here(), container(), router(), session);
    CashSessionSheet *sheet = openSheet<CashSessionSheet>();
    ASSERT_NE(sheet, nullptr);
    // Rows with nothing to show are absent, so a float-only session shows just 15 000 as its
    // theoretical.
    for (const char *name : {"cash-row-card", "cash-row-expenses", "cash-row-out", "cash-row-in"})
        EXPECT_EQ(sheet->row(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(sheet->row(QStringLiteral("cash-row-theoretical"))->value(), QStringLiteral("15 000 Ar"));
}

TEST_F(CashSessionSheetsTest, TheInterimReportPrintsTheFiguresOnDisplayMarkedInProgress)
{
    // The shop name comes from the settings and must appear on the printed report.
    writeSettings(QStringLiteral("Épicerie Soa"), std::nullopt, std::nullopt);
    const data::CashSession session = busySession();
    showCashSessionSheet(here(), container(), router(), session);
    CashSessionSheet *sheet = openSheet<CashSessionSheet>();
    ASSERT_NE(sheet, nullptr);
    // Printing before the totals load would print zeros, so the test waits for the two sales
    // first.
    ASSERT_TRUE(waitUntil([&] { return sheet->shownTotals().salesCount == 2; }));
    click(sheet, "cash-print-button");
    ASSERT_TRUE(waitUntil([&] { return output.printed.size() == 1; }));
    const QString text = korvi::test::PdfFile(output.printed[0].pdf).text();
    // The interim report is marked in progress and carries no variance, since nothing has been
    // counted; the session sheet stays open afterwards.
    EXPECT_TRUE(text.contains(QStringLiteral("EN COURS"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Épicerie Soa"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("51 000 Ar"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Écart"))) << text.toStdString();
    EXPECT_EQ(openSheet<CashSessionSheet>(), sheet);
}

TEST_F(CashSessionSheetsTest, TheSessionSheetLeadsToAMovementAndToTheClosing)
{
    const data::CashSession session = openSession(10000, cashier);
    showCashSessionSheet(here(), container(), router(), session);
    // The movement button closes the session sheet before the movement sheet opens.
    click(openSheet<CashSessionSheet>(), "cash-movement-button");
    ASSERT_TRUE(sheetGone<CashSessionSheet>());
    CashMovementSheet *movement = openSheet<CashMovementSheet>();
    ASSERT_NE(movement, nullptr);
    movement->window()->close();

    showCashSessionSheet(here(), container(), router(), session);
    // The close button also closes the sheet, then pushes the closing over "/products", which
    // gives depth 2.
    click(openSheet<CashSessionSheet>(), "cash-close-button");
    ASSERT_TRUE(sheetGone<CashSessionSheet>());
    EXPECT_EQ(router().location(), QStringLiteral("/cash-session/close"));
    EXPECT_EQ(router().depth(), 2);
    EXPECT_NE(screenAs<CashCloseScreen>(), nullptr);
}

TEST_F(CashSessionSheetsTest, TheSidebarBadgeOpensTheOpeningSheetThenTheSessionSheet)
{
    auto *badge = router().view()->findChild<shell::SessionBadge *>(QStringLiteral("session-badge"));
    ASSERT_NE(badge, nullptr);
    // With no session open, the badge opens the opening sheet.
    QTest::mouseClick(badge, Qt::LeftButton);
    OpenCashSessionSheet *opening = openSheet<OpenCashSessionSheet>();
    ASSERT_NE(opening, nullptr);
    typeInto(opening->floatField(), QStringLiteral("20000"));
    click(opening, "cash-open-button");
    ASSERT_TRUE(sheetGone<OpenCashSessionSheet>());
    EXPECT_EQ(openNow()->openingFloat, 20000);

    // The badge updates live, so the test waits for it to show an open session before the second
    // click opens the session sheet.
    ASSERT_TRUE(waitUntil([&] { return badge->isOpen(); }));
    QTest::mouseClick(badge, Qt::LeftButton);
    EXPECT_NE(openSheet<CashSessionSheet>(), nullptr);
}

TEST_F(CashSessionSheetsTest, AMovementIsStoredWithItsTypeAndReasonAndAZeroIsRefused)
{
    const data::CashSession session = openSession(10000, cashier);
    QFuture<void> done = showCashMovementSheet(here(), container(), session);
    CashMovementSheet *sheet = openSheet<CashMovementSheet>();
    ASSERT_NE(sheet, nullptr);
    // A new movement sheet defaults to "out".
    EXPECT_EQ(sheet->type(), QStringLiteral("out"));

    auto *amount = sheet->findChild<QLineEdit *>(QStringLiteral("cash-movement-amount"));
    auto *reason = sheet->findChild<QLineEdit *>(QStringLiteral("cash-movement-reason"));
    typeInto(reason, QStringLiteral("Monnaie"));
    // A missing amount is refused with a snack bar, not an inline label; nothing is stored and the
    // reason is kept.
    click(sheet, "cash-movement-save");
    EXPECT_EQ(snackOver(sheet), QStringLiteral("Saisis un montant supérieur à 0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cash_movements")), 0);
    EXPECT_EQ(reason->text(), QStringLiteral("Monnaie"));

    // The amount and the reason survive a change of type.
    typeInto(amount, QStringLiteral("2500"));
    // Switching the type keeps both the amount and the reason.
    click(sheet, "cash-movement-in");
    EXPECT_EQ(sheet->type(), QStringLiteral("in"));
    EXPECT_EQ(amount->text(), QStringLiteral("2500"));
    grab(QStringLiteral("cash_movement_sheet"));
    click(sheet, "cash-movement-save");
    ASSERT_TRUE(waitUntil([&] { return done.isFinished(); }));
    // The stored row carries the chosen type, amount and reason, plus the session and the user who
    // saved it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cash_movements WHERE type = 'in' AND amount = 2500 "
                                   "AND reason = 'Monnaie' AND session_id = '%1' AND created_by = '%2'")
                        .arg(session.id, cashier.id)),
              1);

    // A reason made of spaces is stored as none.
    showCashMovementSheet(here(), container(), session);
    sheet = openSheet<CashMovementSheet>();
    typeInto(sheet->findChild<QLineEdit *>(QStringLiteral("cash-movement-amount")), QStringLiteral("700"));
    typeInto(sheet->findChild<QLineEdit *>(QStringLiteral("cash-movement-reason")), QStringLiteral("   "));
    click(sheet, "cash-movement-save");
    ASSERT_TRUE(sheetGone<CashMovementSheet>());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cash_movements WHERE type = 'out' AND amount = 700 "
                                   "AND reason IS NULL")),
              1);
}

// Selects which sheet's amount field a case runs through.
enum class CashAmountBox { openingFloat, movement };

class CashAmountEntryTest
    : public CashSessionSheetsTest
    , public korvi::test::BoxedTypedNumberParams<CashAmountBox>
{
};

// Digits were once filtered out of what was typed, so "1e30" became 130 Ar and "-5" 5 Ar:
// the sheets now take the text whole and refuse it with the amount boxes' message.
TEST_P(CashAmountEntryTest, TakesOnlyAWholeAmountWithinTheBoundAndRefusesAnyOtherTextWithNothingStored)
{
    // Each parameter is the box, the shared number and the way it is entered.
    const auto &[box, number, entry] = GetParam();
    QWidget *sheet = nullptr;
    QLineEdit *field = nullptr;
    const char *button = nullptr;
    // The sheets' futures are kept while they run.
    QFuture<bool> opened;
    QFuture<void> moved;
    if (box == CashAmountBox::openingFloat) {
        opened = showOpenCashSessionSheet(here(), container());
        auto *opening = openSheet<OpenCashSessionSheet>();
        ASSERT_NE(opening, nullptr);
        sheet = opening;
        field = opening->floatField();
        button = "cash-open-button";
    } else {
        // A movement needs an open session, so one is opened with a 10 000 float.
        moved = showCashMovementSheet(here(), container(), openSession(10000, cashier));
        auto *movement = openSheet<CashMovementSheet>();
        ASSERT_NE(movement, nullptr);
        sheet = movement;
        field = movement->findChild<QLineEdit *>(QStringLiteral("cash-movement-amount"));
        button = "cash-movement-save";
    }
    korvi::test::enterText(field, number.typed(), entry);
    EXPECT_EQ(field->text(), number.typed()) << "nothing typed is dropped";
    // The pasted text with a non-breaking space is grabbed as an image for each box.
    if (QByteArray(number.text) == "20\u00a0000" && entry == korvi::test::Entry::pasted) {
        m_host.resize(1280, 720);
        ui::test::grabForLooking(sheet,
                                 box == CashAmountBox::openingFloat ? QStringLiteral("cash_open_written")
                                                                    : QStringLiteral("cash_movement_written"));
    }
    click(sheet, button);

    // The template is filled with the number's value only when the text is accepted.
    const QString stored = box == CashAmountBox::openingFloat
        ? QStringLiteral("SELECT COUNT(*) FROM cash_sessions WHERE opening_float = %1")
        : QStringLiteral("SELECT COUNT(*) FROM cash_movements WHERE amount = %1");
    if (const std::optional<QString> refusal = number.amountRefusal()) {
        // The refusal stands under the field, which makes room for it; no message bar
        // says it again over the sheet's button.
        auto *error = sheet->findChild<QLabel *>(field->objectName() + QStringLiteral("-error"));
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(error->text(), *refusal);
        auto *pressed = sheet->findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_NE(pressed, nullptr);
        // Maps each widget into the sheet's coordinates, so widgets with different parents can be
        // compared.
        const auto boxOf = [sheet](QWidget *widget) { return QRect(widget->mapTo(sheet, QPoint()), widget->size()); };
        // Laid out again by the event loop: the field, its message, then the button.
        EXPECT_TRUE(waitUntil([&] {
            return boxOf(error).top() > boxOf(field).bottom() && boxOf(pressed).top() > boxOf(error).bottom()
                && sheet->rect().contains(boxOf(pressed));
        })) << "under the field, the button below it within the sheet";
        EXPECT_TRUE(pressed->isVisible());
        EXPECT_EQ(ui::SnackBar::current(sheet), nullptr);
        EXPECT_FALSE(sheet->isHidden()) << "the sheet stays open with the text";
        if (QByteArray(number.text) == "1e30" && entry == korvi::test::Entry::typed) {
            m_host.resize(1280, 720);
            ui::test::grabForLooking(sheet,
                                     box == CashAmountBox::openingFloat ? QStringLiteral("cash_open_refused")
                                                                        : QStringLiteral("cash_movement_refused"));
        }
        // A refused text writes nothing to either table.
        EXPECT_EQ(count(box == CashAmountBox::openingFloat ? QStringLiteral("SELECT COUNT(*) FROM cash_sessions")
                                                           : QStringLiteral("SELECT COUNT(*) FROM cash_movements")),
                  0);
    } else {
        // An accepted text stores exactly one row with its value.
        EXPECT_TRUE(waitUntil([&] { return count(stored.arg(number.value)) == 1; }));
    }
    // The sheet's future is followed to its end: a refused sheet is closed.
    if (number.amountRefusal())
        sheet->window()->close();
    EXPECT_TRUE(
        waitUntil([&] { return box == CashAmountBox::openingFloat ? opened.isFinished() : moved.isFinished(); }));
}

// The prefix keeps the test names distinct when the same number runs through both boxes.
std::string boxPrefix(CashAmountBox box)
{
    return box == CashAmountBox::openingFloat ? "float_" : "movement_";
}

// Every plain typed number runs through both the float box and the movement box.
INSTANTIATE_TEST_SUITE_P(Texts, CashAmountEntryTest,
                         korvi::test::boxedTypedNumberCases<CashAmountBox>({CashAmountBox::openingFloat,
                                                                            CashAmountBox::movement}),
                         [](const auto &param) { return korvi::test::boxedTypedNumberName(param, &boxPrefix); });
// The written amounts run through both boxes in the same way.
INSTANTIATE_TEST_SUITE_P(WrittenAmountsTest, CashAmountEntryTest,
                         korvi::test::boxedWrittenAmountCases<CashAmountBox>({CashAmountBox::openingFloat,
                                                                              CashAmountBox::movement}),
                         [](const auto &param) { return korvi::test::boxedTypedNumberName(param, &boxPrefix); });

} // namespace
} // namespace korvi::cashier::test
