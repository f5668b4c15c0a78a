#include "keyboard_across_screens_support.h"

#include "core/format/ariary.h"
#include "data/local/tables/product_quantity.h"
#include "data/repositories/catalog/products_repository.h"
#include "data/repositories/settings/settings_repository.h"
#include "features/cashier/payment/mobile_money_screen.h"
#include "features/cashier/payment/payment_screen.h"
#include "features/cashier/payment/sale_fee_editor.h"
#include "features/common/cart/service_cart_controller.h"
#include "l10n/app_localizations.h"
#include "ui/amount_text.h"
#include "ui/snack_bar.h"
#include "ui/text_input_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QSemaphore>
#include <algorithm>
#include <functional>
#include <ostream>
#include <utility>

#include <gtest/gtest.h>

namespace korvi::app::test {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

class ScanWhilePayingTest;

// A moment of a payment at which the rice's code is scanned, and how the cashier then
// finishes the sale by hand.
struct PayingMoment
{
    const char *name;
    // Whether the sale paid is the services till's.
    bool service;
    // Brings the sale to the moment; false when it cannot get there.
    std::function<bool(ScanWhilePayingTest &)> reach;
    // The message the scan shows, nothing joining the sale; none when the rice joins.
    const char *saying;
    // What the cashier sees and does once the scan has been taken, before the last keys;
    // nothing when empty.
    std::function<void(ScanWhilePayingTest &)> then;
    // The last keys by hand, which record the sale.
    std::function<void(ScanWhilePayingTest &)> record;
    // What else the recorded sale holds; nothing when empty.
    std::function<void(const data::SaleWithItems &)> recorded;
};

void PrintTo(const PayingMoment &moment, std::ostream *out)
{
    *out << moment.name;
}

// The sale being paid when a product's code is scanned: once the payment is being
// confirmed, or on a sale of services, the scan adds nothing and says why; otherwise the
// article joins it, and the sheet open over the page follows. Either way the sale
// recorded is the one the page shows at that moment.
class ScanWhilePayingTest
    : public KeyboardAcrossScreensTest
    , public ::testing::WithParamInterface<PayingMoment>
{
public:
    using KeyboardAcrossScreensTest::cart;
    using KeyboardAcrossScreensTest::container;
    using KeyboardAcrossScreensTest::enterByHand;
    using KeyboardAcrossScreensTest::focused;
    using KeyboardAcrossScreensTest::focusedName;
    using KeyboardAcrossScreensTest::keyboardIn;
    using KeyboardAcrossScreensTest::openSheet;
    using KeyboardAcrossScreensTest::press;
    using KeyboardAcrossScreensTest::reach;
    using KeyboardAcrossScreensTest::router;
    using KeyboardAcrossScreensTest::tabTo;
    using KeyboardAcrossScreensTest::typeByHand;

    void TearDown() override
    {
        // A test stopped while it held the shop file lets it go, so that the rest ends.
        if (m_holding)
            m_held.release();
        KeyboardAcrossScreensTest::TearDown();
    }

    common::CartController &serviceCart() { return common::serviceCartControllerProvider(container()); }

    // The soap rung up at the till, then the payment page with the keyboard on it.
    bool atPayment()
    {
        scanByScanner(QString::fromLatin1(soapCode));
        if (!cartHolds(1, 1500))
            return false;
        press(Qt::Key_F12);
        return reach(u"/checkout"_s) && keyboardOnPage();
    }
    bool keyboardOnPage()
    {
        return waitUntil([this] {
            return focused() && router().currentScreen() && router().currentScreen()->isAncestorOf(focused());
        });
    }
    static bool keyboardOn(const QString &name)
    {
        return waitUntil([&] { return focused() && focused()->objectName() == name; });
    }
    // `text` typed by hand in the field with the keyboard, once it shows there.
    static bool typedByHand(ScanWhilePayingTest &test, const QString &text)
    {
        auto *field = qobject_cast<QLineEdit *>(focused());
        if (!field)
            return false;
        const QString expected = field->text() + text;
        test.typeByHand(text);
        return waitUntil([&] { return field->text() == expected; });
    }

    // The shop file kept busy with other work: a sale written meanwhile waits.
    void holdTheShopFile()
    {
        m_holding = true;
        m_heldWork = container().appDatabaseProvider()->run([this](data::SqlConnection &) { m_held.acquire(); });
    }
    void releaseTheShopFile()
    {
        if (std::exchange(m_holding, false))
            m_held.release();
    }

    // The amount due that the payment page (or the mobile money page) shows.
    qint64 shownAmount()
    {
        QWidget *page = router().currentScreen();
        for (const QString &name : {u"payment-amount"_s, u"mm-amount"_s}) {
            if (auto *amount = page ? page->findChild<ui::AmountText *>(name) : nullptr)
                return amount->amount();
        }
        return -1;
    }
    // The message at the bottom of the window that has the keyboard, or of the program's.
    QString messageShown()
    {
        for (QWidget *anchor : {focused(), static_cast<QWidget *>(router().view())}) {
            ui::SnackBar *bar = anchor ? ui::SnackBar::current(anchor) : nullptr;
            if (bar && bar->isVisible())
                return bar->message();
        }
        return {};
    }
    qint64 stockOf(const data::Product &product)
    {
        const std::optional<data::Product> stored
            = await(container().productsRepositoryProvider()->getById(product.id));
        return stored ? data::ProductQuantity(*stored).stockMilli() : -1;
    }

private:
    QSemaphore m_held;
    QFuture<void> m_heldWork;
    bool m_holding = false;
};

bool chequeReferenceAsked(ScanWhilePayingTest &test)
{
    if (!test.atPayment() || !ScanWhilePayingTest::tabTo(u"method-cheque"_s))
        return false;
    ScanWhilePayingTest::press(Qt::Key_Return);
    // A method chosen from the keyboard hands it on to "Confirmer", which asks the reference.
    if (!ScanWhilePayingTest::keyboardOn(u"payment-confirm"_s))
        return false;
    ScanWhilePayingTest::press(Qt::Key_Return);
    auto *dialog = waitUntil([] { return qobject_cast<ui::TextInputDialog *>(QApplication::activeModalWidget()); })
        ? qobject_cast<ui::TextInputDialog *>(QApplication::activeModalWidget())
        : nullptr;
    return dialog && ScanWhilePayingTest::keyboardIn(dialog) && ScanWhilePayingTest::focused() == dialog->lineEdit();
}

void referenceThenEnter(ScanWhilePayingTest &test)
{
    ASSERT_TRUE(ScanWhilePayingTest::typedByHand(test, u"CH0042"_s))
        << "the reference is typed in the dialog, on " << ScanWhilePayingTest::focusedName().toStdString();
    ASSERT_NO_FATAL_FAILURE(test.enterByHand());
}

bool cashSaleBeingWritten(ScanWhilePayingTest &test)
{
    if (!test.atPayment() || !ScanWhilePayingTest::keyboardOn(u"cash-received-field"_s))
        return false;
    test.holdTheShopFile();
    // Enter in the cash received confirms: the sale waits for the shop file.
    test.enterByHand();
    auto *page = qobject_cast<cashier::PaymentScreen *>(test.router().currentScreen());
    return page && waitUntil([page] { return page->isBusy(); });
}

bool mobileMoneySaleBeingWritten(ScanWhilePayingTest &test)
{
    auto settings = test.container().settingsRepositoryProvider();
    await(settings->initShop(u"Épicerie Soa"_s));
    await(settings->updateMobileMoneyNumber(u"mvola"_s, u"0340000000"_s));
    auto shown = test.container().settingsProvider();
    if (!waitUntil(
            [&] { return shown->value().hasValue() && shown->value().value() && shown->value().value()->mmMvola; }))
        return false;
    if (!test.atPayment() || !ScanWhilePayingTest::tabTo(u"method-mvola"_s))
        return false;
    ScanWhilePayingTest::press(Qt::Key_Return);
    if (!ScanWhilePayingTest::keyboardOn(u"payment-confirm"_s))
        return false;
    ScanWhilePayingTest::press(Qt::Key_Return);
    if (!ScanWhilePayingTest::keyboardOn(u"mm-reference"_s))
        return false;
    test.holdTheShopFile();
    // Enter in the reference records the sale, which waits for the shop file.
    test.enterByHand();
    auto *page = qobject_cast<cashier::MobileMoneyScreen *>(test.router().currentScreen());
    return page && waitUntil([page] { return page->isBusy(); });
}

void shopFileFree(ScanWhilePayingTest &test)
{
    test.releaseTheShopFile();
}

bool servicePaymentPage(ScanWhilePayingTest &test)
{
    test.serviceCart().addServiceLine(u"svc-1"_s, u"Réparation"_s, 5000);
    // As "Encaisser" on the services till does.
    test.router().push(u"/checkout?source=service"_s);
    return test.reach(u"/checkout?source=service"_s) && ScanWhilePayingTest::keyboardOn(u"cash-received-field"_s)
        && test.shownAmount() == 5000;
}

void enterInTheCashReceived(ScanWhilePayingTest &test)
{
    ASSERT_TRUE(ScanWhilePayingTest::keyboardOn(u"cash-received-field"_s))
        << ScanWhilePayingTest::focusedName().toStdString();
    ASSERT_NO_FATAL_FAILURE(test.enterByHand());
}

cashier::SaleFeeEditor *feeSheet(ScanWhilePayingTest &test)
{
    return test.openSheet<cashier::SaleFeeEditor>();
}

QLabel *feeLabel(ScanWhilePayingTest &test, const QString &name)
{
    cashier::SaleFeeEditor *editor = feeSheet(test);
    return editor ? editor->findChild<QLabel *>(name) : nullptr;
}

// The fee sheet opened from the keyboard, a fee of 10 % typed: 150 Ar on the soap.
bool feeSheetOpen(ScanWhilePayingTest &test)
{
    if (!test.atPayment() || !ScanWhilePayingTest::tabTo(u"fee-add"_s))
        return false;
    ScanWhilePayingTest::press(Qt::Key_Return);
    cashier::SaleFeeEditor *editor = feeSheet(test);
    if (!editor || !ScanWhilePayingTest::keyboardIn(editor) || !ScanWhilePayingTest::tabTo(u"fee-mode-percent"_s))
        return false;
    ScanWhilePayingTest::press(Qt::Key_Return);
    if (!waitUntil([editor] { return editor->isPercent(); }) || !ScanWhilePayingTest::tabTo(u"fee-value"_s)
        || !ScanWhilePayingTest::typedByHand(test, u"10"_s))
        return false;
    QLabel *preview = feeLabel(test, u"fee-preview"_s);
    return preview && waitUntil([preview] { return preview->text() == core::Ariary::format(150); });
}

// The base and the fee follow the sale that the rice joined; Enter in the fee's value
// saves it, and the keyboard goes on to "Confirmer" under the sale with its fee.
void feeOnTheNewBaseSaved(ScanWhilePayingTest &test)
{
    cashier::SaleFeeEditor *editor = feeSheet(test);
    ASSERT_NE(editor, nullptr) << "the sheet stays open";
    QLabel *base = nullptr;
    for (QLabel *label : editor->findChildren<QLabel *>()) {
        if (label->text().startsWith(u"Base après remises"_s))
            base = label;
    }
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->text(), l10n::AppLocalizations::of().saleFeeBase(core::Ariary::format(4000)));
    EXPECT_EQ(feeLabel(test, u"fee-preview"_s)->text(), core::Ariary::format(400));
    ASSERT_NO_FATAL_FAILURE(test.enterByHand());
    ASSERT_TRUE(waitUntil([&test] { return test.cart().state().fees().size() == 1; })) << "Enter saves the fee";
    ASSERT_TRUE(ScanWhilePayingTest::keyboardOn(u"payment-confirm"_s))
        << ScanWhilePayingTest::focusedName().toStdString();
    EXPECT_EQ(test.shownAmount(), 4400);
}

void enterOnConfirm(ScanWhilePayingTest &test)
{
    ASSERT_NO_FATAL_FAILURE(test.enterByHand());
}

TEST_P(ScanWhilePayingTest, TheSaleRecordedIsTheOneShown)
{
    const PayingMoment &moment = GetParam();
    // Read first: a moment may keep the shop file busy until the last keys.
    const qint64 riceStock = stockOf(rice);
    ASSERT_TRUE(moment.reach(*this)) << "the payment gets there; the keyboard is on " << focusedName().toStdString();
    common::CartController &paid = moment.service ? serviceCart() : cart();
    const core::Cart before = paid.state();

    ASSERT_NO_FATAL_FAILURE(scanByScanner(QString::fromLatin1(riceCode)));
    if (moment.saying) {
        QString seen;
        EXPECT_TRUE(waitUntil([&] {
            if (const QString now = messageShown(); !now.isEmpty())
                seen = now;
            return seen == QString::fromUtf8(moment.saying);
        })) << "the scan says why it adds nothing; shown: "
            << seen.toStdString();
        EXPECT_EQ(paid.state().lines().size(), before.lines().size()) << "nothing joins the sale";
        EXPECT_EQ(paid.state().total(), before.total());
        EXPECT_EQ(shownAmount(), before.total()) << "the page shows the sale as it was";
    } else {
        EXPECT_TRUE(waitUntil([&] {
            return paid.state().lines().size() == before.lines().size() + 1
                && paid.state().total() == before.total() + 2500;
        })) << "the rice joins the sale";
    }
    if (moment.then) {
        ASSERT_NO_FATAL_FAILURE(moment.then(*this));
    }

    // What the page shows as the last keys are pressed, which is what they record.
    QStringList shownLines;
    for (const core::CartLine &line : paid.state().lines())
        shownLines.append(line.name());
    shownLines.sort();
    const qint64 shown = shownAmount();
    EXPECT_EQ(shown, paid.state().total());
    ASSERT_NO_FATAL_FAILURE(moment.record(*this));
    const std::optional<data::SaleWithItems> sale = recordedSale();
    ASSERT_TRUE(sale.has_value()) << "the sale is recorded";
    QStringList sold;
    for (const data::SaleItem &item : sale->items)
        sold.append(item.productName);
    sold.sort();
    EXPECT_EQ(sold.join(u", "_s).toStdString(), shownLines.join(u", "_s).toStdString())
        << "the articles recorded are those shown";
    EXPECT_EQ(sale->sale.total, shown) << "the amount recorded is the one shown";
    EXPECT_EQ(sale->sale.kind, moment.service ? u"service"_s : u"product"_s);
    const bool riceSold = std::any_of(sale->items.cbegin(), sale->items.cend(),
                                      [this](const data::SaleItem &item) { return item.productId == rice.id; });
    EXPECT_EQ(stockOf(rice), riceStock - (riceSold ? 1000 : 0))
        << "the rice " << (riceSold ? "sold leaves the stock" : "not sold stays in stock");
    if (moment.recorded)
        moment.recorded(*sale);
}

INSTANTIATE_TEST_SUITE_P(
    KeyboardAcrossScreensTest, ScanWhilePayingTest,
    ::testing::Values(PayingMoment{"ChequeReferenceAsked",
                                   false,
                                   chequeReferenceAsked,
                                   "Paiement en cours : article non ajouté",
                                   {},
                                   referenceThenEnter,
                                   [](const data::SaleWithItems &sale) {
                                       EXPECT_EQ(sale.sale.paymentMethod, u"cheque"_s);
                                       EXPECT_EQ(sale.sale.paymentReference, std::optional<QString>(u"CH0042"_s));
                                       EXPECT_EQ(sale.sale.total, 1500);
                                   }},
                      PayingMoment{"CashSaleBeingWritten",
                                   false,
                                   cashSaleBeingWritten,
                                   "Paiement en cours : article non ajouté",
                                   {},
                                   shopFileFree,
                                   [](const data::SaleWithItems &sale) { EXPECT_EQ(sale.sale.total, 1500); }},
                      PayingMoment{"MobileMoneySaleBeingWritten",
                                   false,
                                   mobileMoneySaleBeingWritten,
                                   "Paiement en cours : article non ajouté",
                                   {},
                                   shopFileFree,
                                   [](const data::SaleWithItems &sale) {
                                       EXPECT_EQ(sale.sale.paymentMethod, u"mvola"_s);
                                       EXPECT_EQ(sale.sale.total, 1500);
                                   }},
                      PayingMoment{"ServicePaymentPage",
                                   true,
                                   servicePaymentPage,
                                   "Un article ne peut pas rejoindre une vente de services",
                                   {},
                                   enterInTheCashReceived,
                                   [](const data::SaleWithItems &sale) {
                                       ASSERT_EQ(sale.items.size(), 1);
                                       EXPECT_EQ(sale.items.first().productName, u"Réparation"_s);
                                       EXPECT_EQ(sale.sale.total, 5000);
                                   }},
                      PayingMoment{"FeeSheetOpen", false, feeSheetOpen, nullptr, feeOnTheNewBaseSaved, enterOnConfirm,
                                   [](const data::SaleWithItems &sale) {
                                       EXPECT_EQ(sale.items.size(), 2) << "the soap and the rice";
                                       EXPECT_EQ(sale.sale.total, 4400)
                                           << "4 000 Ar and 10 % of it, as the sheet showed";
                                   }}),
    [](const ::testing::TestParamInfo<PayingMoment> &param) { return std::string(param.param.name); });

// F7 opens the park question at once, and a scanner's code follows at 1 ms a key: the
// window system goes on sending its first keys to the till's window, which drops them
// while the question stands over it, and the rest to the question. The sale is not
// parked with a piece of the code as its note.
TEST_F(KeyboardAcrossScreensTest, AShortcutThatOpensAQuestionThenAScanParksNothing)
{
    scan(QString::fromLatin1(soapCode));
    ASSERT_TRUE(cartHolds(1, 1500));
    QWindow *tillWindow = search()->window()->windowHandle();
    m_keyClockMs += 1000;
    QTest::sendKeyEvent(QTest::Click, tillWindow, Qt::Key_F7, QString(), Qt::NoModifier);
    auto *question = qobject_cast<ui::TextInputDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(question, nullptr) << "F7 asks for the note at once";
    QPointer<QLineEdit> note = question->findChild<QLineEdit *>();
    ASSERT_NE(note, nullptr);

    const QString code = u"20123457"_s;
    for (qsizetype i = 0; i < code.size(); ++i) {
        QWindow *to = i < 5 ? tillWindow : question->windowHandle();
        m_keyClockMs += 1;
        QTest::sendKeyEvent(QTest::Click, to, Qt::Key(Qt::Key_0 + code.at(i).digitValue()), QString(code.at(i)),
                            Qt::NoModifier);
    }
    m_keyClockMs += 1;
    QTest::sendKeyEvent(QTest::Click, question->windowHandle(), Qt::Key_Return, u"\r"_s, Qt::NoModifier);
    QTest::qWait(150);

    EXPECT_EQ(await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
                  return c.selectValue(u"SELECT COUNT(*) FROM parked_carts"_s).toLongLong();
              })),
              0)
        << "nothing is parked";
    ASSERT_FALSE(note.isNull()) << "the question is still asked";
    EXPECT_TRUE(note->text().isEmpty()) << "no piece of the code became the note";
    EXPECT_TRUE(cartHolds(1, 1500));
    ui::SnackBar *bar = ui::SnackBar::current(note);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->message(), u"Code scanné non utilisé ici"_s);
}

} // namespace
} // namespace korvi::app::test
