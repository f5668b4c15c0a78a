#include "../till_screen_test_support.h"
#include "data/repositories/customers/customers_repository.h"
#include "data/repositories/sales/sale_with_items.h"
#include "data/repositories/sales/sales_repository.h"
#include "features/cashier/parked/parked_sales_sheet.h"
#include "features/cashier/receipt/sale_success_screen.h"
#include "features/cashier/till/cart_panel.h"
#include "features/cashier/till/catalog_pane.h"
#include "features/cashier/till/desktop_cashier_screen.h"
#include "features/cashier/till/product_grid.h"
#include "features/cashier/till/small_quantity_sheet.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cashier_providers.h"
#include "features/common/cart/parked_sales_controller.h"
#include "features/common/customer_picker.h"
#include "features/common/customer_picker_sheet.h"
#include "features/shell/desktop_navigation.h"
#include "features/shell/desktop_sidebar.h"
#include "features/shell/nav_tile.h"
#include "ui/app_colors.h"
#include "ui/text_input_dialog.h"

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>

namespace korvi::cashier::test {
namespace {

using namespace Qt::StringLiterals;

// The till in the program's window at 1280×720, worked with the keyboard alone: every
// key goes to the widget that has the keyboard, whichever it is.
class TillControlsByKeyboardTest : public TillScreenTest
{
protected:
    void SetUp() override
    {
        TillScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(ui::test::showActive(router().view(), QSize(1280, 720)));
        signIn(cashier);
        openSession(10000, cashier);
        productId(u"Savon"_s, 1500);
        productId(u"Riz"_s, 2000);
        router().go(u"/cashier"_s);
        ASSERT_TRUE(waitUntil([this] {
            screen = router().view()->findChild<DesktopCashierScreen *>();
            return screen && screen->isVisible() && search() && search()->hasFocus();
        }));
    }

    QLineEdit *search() const { return screen->catalog()->searchField(); }
    common::CartController &cart() { return common::cartControllerProvider(container()); }

    static QWidget *focused() { return QApplication::focusWidget(); }
    // The widget that has the keyboard, once a window that was closing gave it back.
    static QWidget *keyboard()
    {
        waitUntil([] { return focused() != nullptr; }, 2000);
        return focused();
    }

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = keyboard();
        ASSERT_NE(target, nullptr) << "no widget has the keyboard";
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    static void type(const QString &text)
    {
        for (const QChar letter : text) {
            QWidget *target = keyboard();
            ASSERT_NE(target, nullptr) << "no widget has the keyboard";
            QTest::keyClick(target, letter.toLatin1());
        }
    }

    // Presses Tab (Shift+Tab when `back`) until the widget with the keyboard passes
    // `is`; false when `most` presses do not get there.
    static bool tabTo(const std::function<bool(QWidget *)> &is, bool back = false, int most = 80)
    {
        for (int pressed = 0; pressed < most; ++pressed) {
            press(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            if (focused() && is(focused()))
                return true;
        }
        return false;
    }
    static bool tabTo(QWidget *target, bool back = false)
    {
        return target && tabTo([target](QWidget *w) { return w == target; }, back);
    }

    // True once the keyboard is in the window of `content` (a sheet or dialog opened).
    static bool keyboardIn(QWidget *content)
    {
        return content && waitUntil([content] { return focused() && focused()->window() == content->window(); }, 2000);
    }

    // A button of the cart line of `product` ("cart-line-plus" …).
    QAbstractButton *lineButton(const QString &product, const char *name) const
    {
        CartLineRow *row = screen->cartPanel()->lineRow(productId(product));
        return row ? row->findChild<QAbstractButton *>(QString::fromLatin1(name)) : nullptr;
    }
    QString productId(const QString &name) const { return m_products.value(name); }
    using TillScreenTest::productId;

    // Adds a product as a cashier does: its name in the search, then Enter.
    void addByName(const QString &name)
    {
        const qsizetype before = cart().state().lines().size();
        ASSERT_TRUE(search()->hasFocus());
        type(name.toLower());
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return cart().state().lines().size() == before + 1; })) << name.toStdString();
    }

    qint64 qtyOf(const QString &product)
    {
        for (const core::CartLine &line : cart().state().lines()) {
            if (line.productId() == productId(product))
                return line.qtyMilli();
        }
        return 0;
    }

    // The cart paid in cash from the keyboard: F12, then Tab to "Valider" and Space;
    // the sale as the database holds it.
    data::SaleWithItems payByKeyboard()
    {
        press(Qt::Key_F12);
        EXPECT_TRUE(waitUntil([this] { return router().location() == u"/checkout"_s; }));
        EXPECT_TRUE(waitUntil([this] {
            return focused() && router().currentScreen() && router().currentScreen()->isAncestorOf(focused());
        }));
        EXPECT_TRUE(tabTo([](QWidget *w) { return w->objectName() == u"payment-confirm"_s; }));
        press(Qt::Key_Space);
        SaleSuccessScreen *success = nullptr;
        waitUntil([&] { return (success = screenAs<SaleSuccessScreen>()) != nullptr; });
        EXPECT_NE(success, nullptr) << "the sale is recorded";
        if (!success)
            return {};
        return await(container().salesRepositoryProvider()->getSaleWithItems(success->saleId()))
            .value_or(data::SaleWithItems{});
    }

    // The picker of the till's "Client (facultatif)", opened from the keyboard.
    common::CustomerPicker *openPickerByKeyboard()
    {
        EXPECT_TRUE(tabTo([](QWidget *w) { return w->objectName() == u"desktop-cart-customer"_s; }));
        press(Qt::Key_Space);
        auto *sheet = openSheet<common::CustomerPickerSheet>();
        EXPECT_NE(sheet, nullptr) << "the customer picker opens";
        if (!sheet)
            return nullptr;
        EXPECT_TRUE(waitUntil([sheet] { return sheet->picker()->searchField()->hasFocus(); }));
        return sheet->picker();
    }

    // True when a modal text dialog (the loyalty card's code entry) shows.
    static bool codeEntryShows()
    {
        return waitUntil([] { return qobject_cast<ui::TextInputDialog *>(QApplication::activeModalWidget()); }, 300);
    }

    // The window's pixels over `widget` and three pixels around it.
    QImage lookAround(QWidget *widget)
    {
        QWidget *window = router().view()->window();
        const QRect box(widget->mapTo(window, QPoint(0, 0)), widget->size());
        return window->grab(box.adjusted(-3, -3, 3, 3)).toImage();
    }

    // True when most of the band just around `widget` (two pixels inside and outside
    // its edge), as the window shows it, is drawn in the brand violet.
    bool ringedInViolet(QWidget *widget)
    {
        const QImage image = lookAround(widget);
        const QRect outer = image.rect();
        const QRect inner = outer.adjusted(6, 6, -6, -6);
        const auto violet = [](QColor c) {
            const QColor v = ui::colors::brandViolet;
            return qAbs(c.red() - v.red()) < 60 && qAbs(c.green() - v.green()) < 60 && qAbs(c.blue() - v.blue()) < 60;
        };
        // Per side, whether a violet pixel crosses it somewhere along its middle half.
        const auto sideMarked = [&](bool vertical, int along0, int along1, int across0, int across1) {
            int marked = 0;
            int total = 0;
            for (int along = along0; along < along1; ++along) {
                bool found = false;
                for (int across = across0; across < across1 && !found; ++across)
                    found = violet(image.pixelColor(vertical ? QPoint(across, along) : QPoint(along, across)));
                marked += found ? 1 : 0;
                ++total;
            }
            return total > 0 && marked * 10 >= total * 8;
        };
        const int w = outer.width();
        const int h = outer.height();
        return sideMarked(false, w / 4, 3 * w / 4, 0, inner.top())
            && sideMarked(false, w / 4, 3 * w / 4, inner.bottom() + 1, h)
            && sideMarked(true, h / 4, 3 * h / 4, 0, inner.left())
            && sideMarked(true, h / 4, 3 * h / 4, inner.right() + 1, w);
    }

    DesktopCashierScreen *screen = nullptr;
};

TEST_F(TillControlsByKeyboardTest, QuantitiesAreChangedAndALineRemovedByKeyboardThenTheSaleIsRecorded)
{
    addByName(u"Savon"_s);
    addByName(u"Riz"_s);

    // "+" twice, then "−" once, on the soap's line.
    ASSERT_TRUE(tabTo(lineButton(u"Savon"_s, "cart-line-plus"))) << "Tab reaches the line's +";
    grab(u"till_keyboard_plus_1280"_s);
    press(Qt::Key_Space);
    press(Qt::Key_Space);
    EXPECT_EQ(qtyOf(u"Savon"_s), 3000);
    ASSERT_TRUE(tabTo(lineButton(u"Savon"_s, "cart-line-minus"), true)) << "Shift+Tab goes back to its −";
    press(Qt::Key_Space);
    EXPECT_EQ(qtyOf(u"Savon"_s), 2000);

    // The quantity typed in the small-quantity sheet.
    ASSERT_TRUE(tabTo(lineButton(u"Savon"_s, "cart-line-qty")));
    press(Qt::Key_Space);
    ASSERT_TRUE(keyboardIn(openSheet<SmallQuantitySheet>())) << "the quantity opens its sheet";
    ASSERT_TRUE(tabTo([](QWidget *w) { return w->objectName() == u"small-qty-free-entry"_s; }));
    press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"small-qty-field"_s; }));
    type(u"4"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(sheetGone<SmallQuantitySheet>());
    EXPECT_TRUE(waitUntil([this] { return qtyOf(u"Savon"_s) == 4000; }));

    // ✕ on the rice's line; the keyboard stays in the cart, on the line above.
    ASSERT_TRUE(tabTo(lineButton(u"Riz"_s, "cart-line-remove")));
    press(Qt::Key_Space);
    ASSERT_EQ(cart().state().lines().size(), 1);
    EXPECT_EQ(focused(), lineButton(u"Savon"_s, "cart-line-remove"));

    const data::SaleWithItems sale = payByKeyboard();
    ASSERT_EQ(sale.items.size(), 1);
    EXPECT_EQ(sale.items.first().productId, productId(u"Savon"_s));
    EXPECT_EQ(sale.items.first().qtyMilli, std::optional<qint64>(4000));
    EXPECT_EQ(sale.sale.total, 6000);
}

TEST_F(TillControlsByKeyboardTest, AParkedSaleIsBroughtBackByKeyboardAndSold)
{
    addByName(u"Riz"_s);
    // F7 from the line's + rather than from the search.
    ASSERT_TRUE(tabTo(lineButton(u"Riz"_s, "cart-line-plus")));
    press(Qt::Key_F7);
    ASSERT_TRUE(keyboardIn(ui::test::shownChild<ui::TextInputDialog>(screen)));
    type(u"table"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return cart().state().lines().isEmpty(); }));
    EXPECT_TRUE(waitUntil([this] { return focused() == search(); })) << "ready for the next sale";
    std::shared_ptr<common::ParkedSalesController> parked = common::parkedSalesProvider(container());
    ASSERT_EQ(parked->state().count(), 1);

    ASSERT_TRUE(tabTo([](QWidget *w) { return w->objectName() == u"desktop-parked-sales"_s; }))
        << "Tab reaches \"En attente (1)\"";
    press(Qt::Key_Space);
    ASSERT_TRUE(keyboardIn(openSheet<ParkedSalesSheet>()));
    ASSERT_TRUE(tabTo([](QWidget *w) { return w->objectName().startsWith(u"parked-resume-"_s); }));
    press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([this] { return cart().state().lines().size() == 1; })) << "the sale comes back";
    ASSERT_TRUE(sheetGone<ParkedSalesSheet>());

    const data::SaleWithItems sale = payByKeyboard();
    ASSERT_EQ(sale.items.size(), 1);
    EXPECT_EQ(sale.items.first().productId, productId(u"Riz"_s));
    EXPECT_EQ(parked->state().count(), 0);
}

TEST_F(TillControlsByKeyboardTest, ACustomerIsPickedAtTheTillByTypingThenDownAndEnter)
{
    auto customers = container().customersRepositoryProvider();
    await(customers->createCustomer(u"Hanta"_s));
    await(customers->createCustomer(u"Andry"_s));
    addByName(u"Savon"_s);

    common::CustomerPicker *picker = openPickerByKeyboard();
    ASSERT_NE(picker, nullptr);
    type(u"an"_s);
    ASSERT_TRUE(waitUntil([picker] { return picker->listed().size() == 2; }));
    const data::Customer second = picker->listed().at(1);
    press(Qt::Key_Down);
    grab(u"till_keyboard_customer_down_1280"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return cart().state().customerId() == std::optional(second.id); }))
        << "Down then Enter picks the second customer listed";
    ASSERT_TRUE(sheetGone<common::CustomerPickerSheet>());
    EXPECT_FALSE(codeEntryShows());
    EXPECT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"desktop-cart-customer-clear"_s; }))
        << "the keyboard passes to the customer's cross, which stands where the button was";

    const data::SaleWithItems sale = payByKeyboard();
    EXPECT_EQ(sale.sale.customerId, std::optional(second.id));
}

// "Zo R" lists one customer: Enter, or Down then Enter, picks her; never the card scan.
class TillZoRTest
    : public TillControlsByKeyboardTest
    , public ::testing::WithParamInterface<std::vector<int>>
{
};

TEST_P(TillZoRTest, TheOneCustomerListedIsPicked)
{
    const data::Customer zo = await(container().customersRepositoryProvider()->createCustomer(u"Zo Rakoto"_s));
    await(container().customersRepositoryProvider()->createCustomer(u"Zo Andry"_s));
    common::CustomerPicker *picker = openPickerByKeyboard();
    ASSERT_NE(picker, nullptr);
    type(u"Zo R"_s);
    ASSERT_TRUE(waitUntil([picker] { return picker->listed().size() == 1; }));
    for (const int key : GetParam())
        press(key);
    EXPECT_FALSE(codeEntryShows()) << "\"Scanner une carte de fidélité\" stays closed";
    EXPECT_TRUE(waitUntil([&] { return cart().state().customerId() == std::optional(zo.id); }));
    EXPECT_TRUE(sheetGone<common::CustomerPickerSheet>());
}

INSTANTIATE_TEST_SUITE_P(TillControlsByKeyboardTest, TillZoRTest,
                         ::testing::Values(std::vector<int>{Qt::Key_Return}, std::vector<int>{Qt::Key_Enter},
                                           std::vector<int>{Qt::Key_Down, Qt::Key_Return},
                                           std::vector<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}));

TEST_F(TillControlsByKeyboardTest, EnterWithNoCustomerListedDoesNothing)
{
    await(container().customersRepositoryProvider()->createCustomer(u"Zo Rakoto"_s));
    common::CustomerPicker *picker = openPickerByKeyboard();
    ASSERT_NE(picker, nullptr);
    for (const QString &typed : {QString(), u"z"_s, u"zx"_s}) {
        picker->searchField()->clear();
        type(typed);
        ASSERT_TRUE(picker->listed().isEmpty());
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        EXPECT_FALSE(codeEntryShows()) << "after \"" << typed.toStdString() << "\"";
        EXPECT_NE(openSheet<common::CustomerPickerSheet>(), nullptr) << "the picker stays open";
        EXPECT_TRUE(picker->searchField()->hasFocus());
    }
    EXPECT_FALSE(cart().state().customerId().has_value());
}

// "savon" matches three products, the first marked: the keys pressed before Enter, and
// the tile (in the order shown) of the product Enter adds.
struct SearchKeysCase
{
    std::vector<int> keys;
    int tile;
};

void PrintTo(const SearchKeysCase &c, std::ostream *out)
{
    for (const int key : c.keys)
        *out << (key == Qt::Key_Down ? "Down " : "Up ");
    *out << "then Enter adds tile " << c.tile;
}

class TillSearchKeysTest
    : public TillControlsByKeyboardTest
    , public ::testing::WithParamInterface<SearchKeysCase>
{
};

TEST_P(TillSearchKeysTest, DownAndUpChooseTheProductEnterAddsAndAScannedCodeStillWins)
{
    productId(u"Savon noir"_s, 1800);
    productId(u"Savon vert"_s, 1900);
    data::ProductFields fields;
    fields.name = u"Lait"_s;
    fields.salePrice = 3000;
    fields.barcode = u"123456"_s;
    const QString milk = await(container().productsRepositoryProvider()->createProduct(fields, 10)).id;
    ProductGrid *grid = screen->catalog()->grid();
    ASSERT_TRUE(waitUntil([grid] { return grid->tileCount() == 5; }));
    type(u"savon"_s);
    ASSERT_EQ(grid->tileCount(), 3);
    const QString expected = grid->productAt(GetParam().tile).id;
    for (const int key : GetParam().keys)
        press(key);
    grab(u"till_keyboard_search_choice_1280"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(cart().state().lines().size(), 1);
    EXPECT_EQ(cart().state().lines().first().productId(), expected);
    EXPECT_TRUE(search()->text().isEmpty());
    EXPECT_TRUE(search()->hasFocus()) << "ready for the next product";

    // The same keys before a code the scanner types: its product is added at once.
    type(u"1"_s);
    for (const int key : GetParam().keys)
        press(key);
    type(u"23456"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(cart().state().lines().size(), 2);
    EXPECT_EQ(cart().state().lines().last().productId(), milk);
}

INSTANTIATE_TEST_SUITE_P(TillControlsByKeyboardTest, TillSearchKeysTest,
                         ::testing::Values(SearchKeysCase{{Qt::Key_Down}, 1},
                                           SearchKeysCase{{Qt::Key_Down, Qt::Key_Down}, 2},
                                           SearchKeysCase{{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 2},
                                           SearchKeysCase{{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 1},
                                           SearchKeysCase{{Qt::Key_Up, Qt::Key_Down}, 1}));

// Each entry of the side bar, and the session badge, from the till's search field.
class TillSideBarTest
    : public TillControlsByKeyboardTest
    , public ::testing::WithParamInterface<const char *>
{
};

TEST_P(TillSideBarTest, TheEntryIsReachedWithTabAndOpenedWithSpace)
{
    const QString id = QString::fromLatin1(GetParam());
    auto *sidebar = router().view()->findChild<shell::DesktopSidebar *>();
    ASSERT_NE(sidebar, nullptr);
    shell::NavTile *entry = sidebar->tile(id);
    ASSERT_NE(entry, nullptr) << "a cashier's side bar shows " << GetParam();
    ASSERT_TRUE(tabTo(entry, true)) << "Shift+Tab reaches the entry";
    EXPECT_TRUE(ringedInViolet(entry));
    press(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return shell::desktopSectionForLocation(router().location()) == std::optional(id); }))
        << router().location().toStdString();
}

INSTANTIATE_TEST_SUITE_P(TillControlsByKeyboardTest, TillSideBarTest,
                         ::testing::Values("cashier", "services", "products", "stock", "history", "expenses", "more"));

TEST_F(TillControlsByKeyboardTest, TheSessionBadgeIsReachedWithTabAndOpensTheSession)
{
    QWidget *badge = router().view()->findChild<QWidget *>(u"session-badge"_s);
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(tabTo(badge, true));
    EXPECT_TRUE(ringedInViolet(badge));
    press(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 2000))
        << "the open session's sheet shows";
}

TEST_F(TillControlsByKeyboardTest, ATabWalkVisitsOnlyControlsInSightEachRingedInViolet)
{
    // More lines than the cart shows at once: Tab scrolls to the ones below.
    for (int n = 1; n <= 7; ++n)
        productId(u"Article %1"_s.arg(n), 100 * n);
    ASSERT_TRUE(waitUntil([this] { return screen->catalog()->grid()->tileCount() == 9; }));
    addByName(u"Savon"_s);
    for (int n = 1; n <= 7; ++n)
        addByName(u"Article %1"_s.arg(n));
    QScrollArea *lines = screen->cartPanel()->findChild<QScrollArea *>();
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(waitUntil([lines] { return lines->widget()->height() > lines->viewport()->height(); }))
        << "the lines overflow";

    QStringList visited;
    bool scrolled = false;
    QPointer<QWidget> before;
    QImage beforeLook;
    int stops = 0;
    for (; stops < 200; ++stops) {
        press(Qt::Key_Tab);
        QWidget *now = focused();
        ASSERT_NE(now, nullptr);
        // The control left behind no longer looks focused (where it is still in sight).
        if (before && before->visibleRegion().boundingRect() == before->rect()) {
            EXPECT_NE(lookAround(before), beforeLook) << before->objectName().toStdString() << " keeps its mark";
        }
        if (now == search())
            break;
        const QString name
            = now->objectName().isEmpty() ? QString::fromLatin1(now->metaObject()->className()) : now->objectName();
        visited.append(name);
        EXPECT_TRUE(now->isVisible()) << name.toStdString();
        EXPECT_EQ(now->visibleRegion().boundingRect(), now->rect()) << name.toStdString() << " is wholly in sight";
        EXPECT_TRUE(qobject_cast<QAbstractButton *>(now)) << name.toStdString() << " is a button";
        EXPECT_TRUE(ringedInViolet(now)) << name.toStdString() << " shows a focus mark";
        scrolled = scrolled || lines->verticalScrollBar()->value() > 0;
        before = now;
        beforeLook = lookAround(now);
    }
    ASSERT_LT(stops, 200) << "Tab comes back to the search field";
    EXPECT_TRUE(scrolled) << "the cart scrolled to the lines below";
    for (const char *expected :
         {"desktop-parked-sales", "cart-clear-link", "desktop-cart-customer", "cart-line-remove", "cart-line-minus",
          "cart-line-qty", "cart-line-plus", "cart-line-discount", "small-qty-mode", "payment-chip-cash",
          "desktop-checkout-button", "cart-park-action", "cart-clear-action", "nav-cashier", "session-badge"})
        EXPECT_TRUE(visited.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_EQ(visited.count(u"cart-line-plus"_s), 8) << "every line's + once";
}

TEST_F(TillControlsByKeyboardTest, AClickOnALinePlusKeepsTheKeyboardInTheSearchYetTabReachesIt)
{
    addByName(u"Savon"_s);
    QAbstractButton *plus = lineButton(u"Savon"_s, "cart-line-plus");
    ASSERT_NE(plus, nullptr);
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_EQ(qtyOf(u"Savon"_s), 2000);
    EXPECT_TRUE(search()->hasFocus()) << "the click leaves the keyboard in the search";
    addByName(u"Riz"_s);

    ASSERT_TRUE(tabTo(plus)) << "Tab reaches the + all the same";
    press(Qt::Key_Space);
    EXPECT_EQ(qtyOf(u"Savon"_s), 3000);
}

} // namespace
} // namespace korvi::cashier::test
