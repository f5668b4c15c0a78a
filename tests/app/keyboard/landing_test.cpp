#include "keyboard_across_screens_support.h"

#include "features/cashier/cash_session/cash_movement_sheet.h"
#include "features/cashier/cash_session/cash_session_sheet.h"
#include "features/cashier/parked/parked_sales_sheet.h"
#include "features/cashier/payment/pay_later_sheet.h"
#include "features/common/cart/parked_sales_controller.h"
#include "features/common/cart/cashier_providers.h"
#include "features/common/document_output_entry.h"
#include "features/customers/customer_detail_screen.h"
#include "features/customers/loyalty_pass_page.h"
#include "features/customers/loyalty_pass_screen.h"
#include "features/history/history_sale_detail_screen.h"
#include "features/history/sale_detail_view.h"
#include "features/products/categories/category_editor_sheet.h"
#include "features/services/service_editor_sheet.h"
#include "ui/confirm_dialog.h"
#include "ui/date_picker_dialog.h"
#include "ui/documents/desktop_document_output.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace korvi::app::test {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

// Whether `widget` is one of the side bar's controls.
bool inSideBar(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->objectName() == u"desktop-sidebar")
            return true;
    }
    return false;
}

// Whether `widget` is a control of `screen` that takes keys: a field or a button
// reached with Tab, not the screen itself.
bool controlOf(const QWidget *screen, const QWidget *widget)
{
    return screen && widget && screen->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus);
}

// The visible modal surface or dialog of type T, once it is the one on top.
template<class T>
T *modalShown(int timeoutMs = 3000)
{
    T *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<T *>(QApplication::activeModalWidget())) != nullptr; }, timeoutMs);
    return found;
}

// Answers the next modal dialog of type T, once it is on top, with `answer`.
template<class T>
void whenDialogShows(const std::function<void(T *)> &answer)
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start(20);
}

// Keeps the desktop's viewer from opening the files the tests save.
class OpenedFiles : public QObject
{
    Q_OBJECT
public:
    OpenedFiles() { QDesktopServices::setUrlHandler(u"file"_s, this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(u"file"_s); }
    QStringList paths;

public slots:
    void open(const QUrl &url) { paths.append(url.toLocalFile()); }
};

// After a sheet closes, the keyboard stays on the page that was worked: on the control
// that opened the sheet, or on the page's first field or control; never on the side
// bar, whose "Accueil" would take the next Enter to the dashboard.
TEST_F(KeyboardAcrossScreensTest, ANewServiceSavedWithEnterLeavesTheKeyboardOnTheServicesScreen)
{
    ASSERT_TRUE(signInAsOwner(u"/services"_s));
    QWidget *screen = router().currentScreen();
    ASSERT_TRUE(tabTo(u"services-add-service"_s)) << "Tab reaches \"+ Prestation\"";
    press(Qt::Key_Return);
    auto *editor = openSheet<services::ServiceEditorSheet>();
    ASSERT_TRUE(keyboardIn(editor));
    type(u"Coupe"_s);
    press(Qt::Key_Tab);
    type(u"5000"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(sheetGone<services::ServiceEditorSheet>());
    // The new service shows among the tiles: the catalogue was drawn again.
    ASSERT_TRUE(waitUntil([screen] {
        for (QWidget *tile : screen->findChildren<QWidget *>()) {
            if (tile->objectName().startsWith(u"services-tile-"_s) && tile->isVisible())
                return true;
        }
        return false;
    }));
    QTest::qWait(100);
    ASSERT_TRUE(waitUntil([screen] { return controlOf(screen, focused()); }))
        << "the keyboard is on " << focusedName().toStdString();
    EXPECT_FALSE(inSideBar(focused()));
    EXPECT_EQ(focused()->objectName(), u"services-add-service"_s) << "back on the control that opened the sheet";

    press(Qt::Key_Return);
    EXPECT_TRUE(keyboardIn(openSheet<services::ServiceEditorSheet>())) << "Enter opens the service sheet again";
    EXPECT_EQ(router().location(), u"/services"_s) << "not the dashboard";
    press(Qt::Key_Escape);
    EXPECT_TRUE(sheetGone<services::ServiceEditorSheet>());
}

// The session badge opens the session sheet, whose "Mouvement de caisse" opens a second
// sheet: when that one closes, the keyboard goes to the page, not to the side bar nor
// to the frame around it; whether the badge was pressed from the keyboard or clicked.
class SessionBadgeTest
    : public KeyboardAcrossScreensTest
    , public ::testing::WithParamInterface<bool>
{
};

TEST_P(SessionBadgeTest, ACashMovementFromTheSessionBadgeLeavesTheKeyboardOnThePage)
{
    const bool clicked = GetParam();
    ASSERT_TRUE(signInAsOwner(u"/services"_s));
    QWidget *screen = router().currentScreen();
    if (clicked) {
        auto *badge = router().view()->findChild<QWidget *>(u"session-badge"_s);
        ASSERT_NE(badge, nullptr);
        QTest::mouseClick(badge, Qt::LeftButton);
    } else {
        ASSERT_TRUE(tabTo(u"session-badge"_s));
        press(Qt::Key_Return);
    }
    ASSERT_TRUE(keyboardIn(openSheet<cashier::CashSessionSheet>()));
    ASSERT_TRUE(tabTo(u"cash-movement-button"_s));
    press(Qt::Key_Return);
    ASSERT_TRUE(sheetGone<cashier::CashSessionSheet>());
    ASSERT_TRUE(keyboardIn(openSheet<cashier::CashMovementSheet>()));
    type(u"2000"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(sheetGone<cashier::CashMovementSheet>());
    QTest::qWait(100);
    ASSERT_TRUE(waitUntil([screen] { return controlOf(screen, focused()); }))
        << "the keyboard is on " << focusedName().toStdString();
    EXPECT_FALSE(inSideBar(focused()));

    press(Qt::Key_Return);
    QTest::qWait(100);
    EXPECT_EQ(router().location(), u"/services"_s) << "the next Enter does not open the dashboard";
}

INSTANTIATE_TEST_SUITE_P(KeyboardAcrossScreensTest, SessionBadgeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &param) {
                             return std::string(param.param ? "Clicked" : "ByKeyboard");
                         });

// How a screen is opened: by its function key, or by its side bar entry reached with
// Tab and pressed with Enter.
struct ScreenOpening
{
    const char *name;
    const char *start;
    int key;           // 0: by the side bar entry `entry`
    const char *entry; // the side bar entry's id
    const char *location;
    const char *mainControl; // reached in at most one Tab, when given
};

void PrintTo(const ScreenOpening &opening, std::ostream *os)
{
    *os << opening.name;
}

class ScreenOpeningTest
    : public KeyboardAcrossScreensTest
    , public ::testing::WithParamInterface<ScreenOpening>
{
protected:
    void SetUp() override
    {
        KeyboardAcrossScreensTest::SetUp();
        // The settings show once the shop's own are read.
        writeSettings(u"Épicerie Soa"_s, std::nullopt, std::nullopt);
    }
};

// An opened screen takes the keyboard in its first field or control, so that what is
// typed next goes to it, and its main action is at most one Tab away. (The products and
// the stock take it themselves, in their search field.)
TEST_P(ScreenOpeningTest, TheOpenedScreenTakesTheKeyboard)
{
    const ScreenOpening opening = GetParam();
    ASSERT_TRUE(signInAsOwner(QString::fromLatin1(opening.start)));
    // The start screen took the keyboard.
    ASSERT_TRUE(waitUntil([this] { return controlOf(router().currentScreen(), focused()); }))
        << "at the start the keyboard is on " << focusedName().toStdString();
    if (opening.key) {
        press(opening.key);
    } else {
        // The side bar's entries are made again for the owner.
        const QString entry = u"nav-"_s + QString::fromLatin1(opening.entry);
        ASSERT_TRUE(waitUntil([this, &entry] {
            const QList<QWidget *> tiles = router().view()->findChildren<QWidget *>(entry);
            return std::any_of(tiles.begin(), tiles.end(), [](QWidget *tile) { return tile->isVisible(); });
        }));
        ASSERT_TRUE(tabTo(entry)) << "Tab reaches the side bar entry";
        press(Qt::Key_Return);
    }
    ASSERT_TRUE(reach(QString::fromLatin1(opening.location)));
    EXPECT_TRUE(waitUntil([this] { return controlOf(router().currentScreen(), focused()); }))
        << "the keyboard is on " << focusedName().toStdString();
    EXPECT_FALSE(inSideBar(focused()));
    QTest::qWait(50);
    EXPECT_TRUE(controlOf(router().currentScreen(), focused()))
        << "the keyboard stays there, not on " << focusedName().toStdString();
    if (opening.mainControl) {
        const QString main = QString::fromLatin1(opening.mainControl);
        EXPECT_TRUE(tabTo([main](QWidget *w) { return w->objectName() == main; }, false, 1))
            << opening.mainControl << " is at most one Tab away, the keyboard is on " << focusedName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    KeyboardAcrossScreensTest, ScreenOpeningTest,
    ::testing::Values(ScreenOpening{"HomeByF1", "/expenses", Qt::Key_F1, nullptr, "/home", nullptr},
                      ScreenOpening{"TillByF2", "/expenses", Qt::Key_F2, nullptr, "/cashier", "desktop-search"},
                      ScreenOpening{"ProductsByF3", "/expenses", Qt::Key_F3, nullptr, "/products", nullptr},
                      ScreenOpening{"ReportsByF5", "/expenses", Qt::Key_F5, nullptr, "/reports", nullptr},
                      ScreenOpening{"HomeFromTheSideBar", "/cashier", 0, "home", "/home", nullptr},
                      ScreenOpening{"TillFromTheSideBar", "/expenses", 0, "cashier", "/cashier", "desktop-search"},
                      ScreenOpening{"ServicesFromTheSideBar", "/cashier", 0, "services", "/services",
                                    "services-add-service"},
                      ScreenOpening{"ReportsFromTheSideBar", "/cashier", 0, "reports", "/reports", nullptr},
                      ScreenOpening{"HistoryFromTheSideBar", "/cashier", 0, "history", "/history", nullptr},
                      ScreenOpening{"ExpensesFromTheSideBar", "/cashier", 0, "expenses", "/expenses", "expenses-add"},
                      ScreenOpening{"CoachingFromTheSideBar", "/cashier", 0, "coaching", "/coaching", nullptr},
                      ScreenOpening{"MoreFromTheSideBar", "/cashier", 0, "more", "/more", nullptr},
                      ScreenOpening{"SettingsFromTheSideBar", "/cashier", 0, "settings", "/settings", nullptr}),
    [](const ::testing::TestParamInfo<ScreenOpening> &param) { return std::string(param.param.name); });

// Saving a sale's invoice disables its document buttons for a moment: the keyboard
// does not slide on to the red "Annuler la vente", it comes back to the invoice.
TEST_F(KeyboardAcrossScreensTest, AnInvoiceSavedFromASaleLeavesTheKeyboardOffAnnulerLaVente)
{
    const data::Sale sale = recordSale(cartOf(u"Savon"_s, 2, 1500), admin);
    ASSERT_TRUE(signInAsOwner(u"/history"_s));
    router().push(u"/history/sale/"_s + sale.id);
    auto *screen = qobject_cast<history::HistorySaleDetailScreen *>(router().currentScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([screen] { return screen->view() && screen->view()->cancelButton(); }));
    history::SaleDetailView *view = screen->view();
    ASSERT_TRUE(tabTo(view->invoiceButton()));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return output.shared.size() == 1; })) << "the invoice is saved";
    EXPECT_EQ(output.shared.at(0).fileName, u"facture_0001.pdf"_s);
    ASSERT_TRUE(waitUntil([view] { return view->invoiceButton()->isEnabled(); }));
    QTest::qWait(50);
    EXPECT_NE(focused(), view->cancelButton()) << "the keyboard is on \"Annuler la vente\"";
    EXPECT_EQ(focused(), view->invoiceButton()) << "the keyboard is on " << focusedName().toStdString();
}

// The new category sheet opens with the keyboard in its name: what is typed at once
// is the category's name.
TEST_F(KeyboardAcrossScreensTest, TheNewCategorySheetTakesWhatIsTypedInItsName)
{
    ASSERT_TRUE(signInAsOwner(u"/products"_s));
    QAbstractButton *newCategory = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        newCategory = router().currentScreen()->findChild<QAbstractButton *>(u"new-category"_s);
        return newCategory && newCategory->isVisible();
    }));
    // A button of the pointer: it takes no keyboard itself.
    QTest::mouseClick(newCategory, Qt::LeftButton);
    auto *editor = openSheet<products::CategoryEditorSheet>();
    ASSERT_NE(editor, nullptr);
    auto *name = editor->findChild<QLineEdit *>(u"category-name"_s);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(waitUntil([name] { return name->hasFocus(); })) << "the keyboard is on " << focusedName().toStdString();
    type(u"boissons"_s);
    EXPECT_EQ(name->text(), u"boissons"_s);
    press(Qt::Key_Escape);
    EXPECT_TRUE(sheetGone<products::CategoryEditorSheet>());
}

// "Remplacer le panier en cours ?" asked from the parked sales' sheet: it opens over
// that sheet and takes the keys; once answered, the sheet takes them again.
TEST_F(KeyboardAcrossScreensTest, TheReplaceCartQuestionOpensOverTheParkedSheetAndTakesTheKeys)
{
    scan(QString::fromLatin1(soapCode));
    ASSERT_TRUE(cartHolds(1, 1500));
    press(Qt::Key_F7);
    ASSERT_TRUE(keyboardIn(ui::test::shownChild<ui::TextInputDialog>(till())));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return cart().state().lines().isEmpty(); }));
    ASSERT_TRUE(atTillSearch());
    scan(QString::fromLatin1(riceCode));
    ASSERT_TRUE(cartHolds(1, 2500));

    ASSERT_TRUE(tabTo(u"desktop-parked-sales"_s));
    press(Qt::Key_Return);
    auto *sheet = openSheet<cashier::ParkedSalesSheet>();
    ASSERT_TRUE(keyboardIn(sheet));
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"parked-resume-1"_s; }));

    // Escape leaves the question, and the sheet has the keyboard again on "Reprendre".
    press(Qt::Key_Return);
    auto *question = modalShown<ui::ConfirmDialog>();
    ASSERT_NE(question, nullptr) << "the question is asked";
    EXPECT_EQ(question->titleLabel()->text(), u"Remplacer le panier en cours ?"_s);
    EXPECT_EQ(question->parentWidget()->window(), sheet->window()) << "over the parked sheet";
    ASSERT_TRUE(keyboardIn(question)) << "the keyboard is on " << focusedName().toStdString();
    grab(u"keyboard_parked_question"_s);
    QWidget *first = focused();
    press(Qt::Key_Tab);
    EXPECT_NE(focused(), first) << "Tab moves in the question";
    EXPECT_EQ(focused()->window(), question->window());
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([] { return !qobject_cast<ui::ConfirmDialog *>(QApplication::activeModalWidget()); }));
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"parked-resume-1"_s; }))
        << "the keyboard is on " << focusedName().toStdString();
    EXPECT_EQ(cart().state().total(), 2500);

    // Enter answers it with its default, which keeps the cart.
    press(Qt::Key_Return);
    question = modalShown<ui::ConfirmDialog>();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(keyboardIn(question));
    EXPECT_EQ(focused(), question->cancelButton()) << "never on the destructive answer by itself";
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return !qobject_cast<ui::ConfirmDialog *>(QApplication::activeModalWidget()); }));
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"parked-resume-1"_s; }))
        << "the keyboard is on " << focusedName().toStdString();
    EXPECT_EQ(cart().state().total(), 2500);

    // Tab to "Remplacer" and Enter takes the parked sale back.
    press(Qt::Key_Return);
    question = modalShown<ui::ConfirmDialog>();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(tabTo(question->confirmButton()));
    press(Qt::Key_Return);
    ASSERT_TRUE(cartHolds(1, 1500)) << "the parked sale comes back";
    ASSERT_TRUE(sheetGone<cashier::ParkedSalesSheet>());
    ASSERT_TRUE(atTillSearch()) << "the keyboard is on " << focusedName().toStdString();
    scan(QString::fromLatin1(riceCode));
    EXPECT_TRUE(cartHolds(2, 4000)) << "the next scan lands in the search field";
}

// The due date's calendar, closed with Escape or Enter, gives the keyboard back to the
// pay-later sheet, on the button that opened it.
TEST_F(KeyboardAcrossScreensTest, ThePayLaterSheetTakesKeysAfterItsCalendarCloses)
{
    scan(QString::fromLatin1(soapCode));
    ASSERT_TRUE(cartHolds(1, 1500));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(waitUntil([this] { return controlOf(router().currentScreen(), focused()); }));
    ASSERT_TRUE(tabTo(u"payment-pay-later"_s));
    press(Qt::Key_Return);
    auto *sheet = openSheet<cashier::PayLaterSheet>();
    ASSERT_TRUE(keyboardIn(sheet));
    ASSERT_TRUE(tabTo(u"pay-later-due-date"_s));
    QWidget *dueDate = focused();

    press(Qt::Key_Return);
    auto *calendar = modalShown<ui::DatePickerDialog>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(keyboardIn(calendar));
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([] { return !qobject_cast<ui::DatePickerDialog *>(QApplication::activeModalWidget()); }));
    EXPECT_TRUE(waitUntil([dueDate] {
        return focused() == dueDate && QApplication::activeWindow() == dueDate->window();
    })) << "the keyboard is on "
        << focusedName().toStdString();

    press(Qt::Key_Return);
    calendar = modalShown<ui::DatePickerDialog>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(keyboardIn(calendar));
    ASSERT_TRUE(tabTo(calendar->confirmButton()));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return !qobject_cast<ui::DatePickerDialog *>(QApplication::activeModalWidget()); }));
    EXPECT_TRUE(waitUntil([dueDate] {
        return focused() == dueDate && QApplication::activeWindow() == dueDate->window();
    })) << "the keyboard is on "
        << focusedName().toStdString();
    EXPECT_EQ(static_cast<QPushButton *>(dueDate)->text(), u"Échéance le 22/06/2024"_s);
    press(Qt::Key_Tab);
    EXPECT_TRUE(keyboardIn(sheet)) << "Tab moves on in the sheet";
    EXPECT_NE(focused(), dueDate);
}

// The interim report's print dialog closed with Escape: the keyboard is back on the
// session sheet's print button, in the sheet's window.
TEST_F(KeyboardAcrossScreensTest, ThePrintDialogClosedWithEscapeGivesTheKeyboardBack)
{
    common::setDocumentOutputFactory(container(),
                                     [](QWidget *from) { return std::make_shared<ui::DesktopDocumentOutput>(from); });
    ASSERT_TRUE(tabTo(u"session-badge"_s, true));
    press(Qt::Key_Return);
    auto *sheet = openSheet<cashier::CashSessionSheet>();
    ASSERT_TRUE(keyboardIn(sheet));
    ASSERT_TRUE(tabTo(u"cash-print-button"_s));
    QWidget *print = focused();

    bool asked = false;
    whenDialogShows<QPrintDialog>([&asked](QPrintDialog *dialog) {
        asked = true;
        waitUntil([dialog] { return focused() && focused()->window() == dialog; }, 2000);
        QTest::keyClick(focused() ? focused() : dialog, Qt::Key_Escape);
    });
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&asked] { return asked; }, 5000)) << "the print dialog opens";
    ASSERT_TRUE(waitUntil([] { return !qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()); }));
    EXPECT_TRUE(waitUntil([print] { return focused() == print && QApplication::activeWindow() == print->window(); }))
        << "the keyboard is on " << focusedName().toStdString();
    press(Qt::Key_Tab);
    EXPECT_TRUE(keyboardIn(sheet)) << "Tab moves on in the sheet";
    EXPECT_NE(focused(), print);
}

// The loyalty card saved through the desktop's save dialog: the keyboard is back on
// the card's button that saved it.
TEST_F(KeyboardAcrossScreensTest, TheLoyaltyCardSaveDialogGivesTheKeyboardBack)
{
    common::setDocumentOutputFactory(container(),
                                     [](QWidget *from) { return std::make_shared<ui::DesktopDocumentOutput>(from); });
    QTemporaryDir folder;
    const QString path = folder.filePath(u"carte.pdf"_s);
    OpenedFiles opened;
    ASSERT_TRUE(signInAsOwner(u"/customers"_s));
    router().push(u"/customers/"_s + zo.id);
    auto *detail = qobject_cast<customers::CustomerDetailScreen *>(router().currentScreen());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([detail] { return detail->customer().has_value(); }));
    ASSERT_TRUE(tabTo(u"customer-loyalty-card"_s));
    press(Qt::Key_Return);
    customers::LoyaltyPassScreen *pass = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return detail->cardPage() && (pass = detail->cardPage()->pass()) && pass->isVisible(); }));
    ASSERT_TRUE(waitUntil([pass] { return focused() == pass->shareButton(); }));

    bool asked = false;
    whenDialogShows<QFileDialog>([&asked, path](QFileDialog *dialog) {
        asked = true;
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        if (!name) {
            ADD_FAILURE() << "the save dialog has no name field";
            dialog->reject();
            return;
        }
        name->setFocus();
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&asked] { return asked; }, 5000)) << "the save dialog opens";
    ASSERT_TRUE(waitUntil([&path] { return QFile::exists(path); }, 5000)) << "the card is saved";
    ASSERT_TRUE(waitUntil([pass] { return pass->shareButton()->isEnabled(); }));
    EXPECT_TRUE(waitUntil([pass] {
        return focused() == pass->shareButton() && QApplication::activeWindow() == pass->window();
    })) << "the keyboard is on "
        << focusedName().toStdString();
    EXPECT_EQ(opened.paths, QStringList{path});
}

} // namespace
} // namespace korvi::app::test

#include "landing_test.moc"
