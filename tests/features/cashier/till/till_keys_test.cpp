#include "../till_screen_test_support.h"
#include "data/repositories/customers/customers_repository.h"
#include "features/cashier/till/desktop_cashier_screen.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cashier_providers.h"
#include "features/common/cart/discount_dialog.h"
#include "features/common/customer_picker.h"
#include "features/common/customer_picker_sheet.h"
#include "ui/text_input_dialog.h"

#include <QGuiApplication>
#include <QWindow>

namespace korvi::cashier::test {
namespace {

using namespace Qt::StringLiterals;

// The till in the program's desktop frame, its keys pressed as a user presses them: to
// the window that has the keyboard, wherever its focus is, never to a chosen widget.
class TillKeysTest : public TillScreenTest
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
        zo = await(container().customersRepositoryProvider()->createCustomer(u"Zo"_s));
        router().go(u"/cashier"_s);
        ASSERT_TRUE(waitUntil([this] {
            screen = router().view()->findChild<DesktopCashierScreen *>();
            return screen && screen->isVisible() && search() && search()->hasFocus();
        }));
    }

    QLineEdit *search() const { return screen->findChild<QLineEdit *>(u"desktop-search"_s); }
    common::CartController &cart() { return common::cartControllerProvider(container()); }

    static void key(int key)
    {
        QWindow *keyboard = QGuiApplication::focusWindow();
        ASSERT_NE(keyboard, nullptr) << "no window takes the keys";
        QTest::keyClick(keyboard, Qt::Key(key));
    }
    static void keys(const QString &text)
    {
        for (const QChar letter : text)
            key(Qt::Key_A + (letter.toLower().unicode() - u'a'));
    }

    // The visible modal surface of type T, once shown.
    template<class T>
    static T *surface()
    {
        T *found = nullptr;
        waitUntil([&] { return (found = qobject_cast<T *>(QApplication::activeModalWidget())) != nullptr; }, 2000);
        return found;
    }
    static bool noSurface()
    {
        return waitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 2000);
    }

    // Chooses Zo through the picker as a cashier does: the button, two letters, a click.
    void pickZo()
    {
        click(screen, "desktop-cart-customer");
        auto *sheet = openSheet<common::CustomerPickerSheet>();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(waitUntil([sheet] { return sheet->picker()->searchField()->hasFocus(); }));
        keys(u"zo"_s);
        ASSERT_EQ(sheet->picker()->listed().size(), 1);
        click(sheet, ("customer-match-" + zo.id.toStdString()).c_str());
        ASSERT_TRUE(waitUntil([this] { return cart().state().customerName() == std::optional(u"Zo"_s); }));
        ASSERT_TRUE(sheetGone<common::CustomerPickerSheet>());
    }

    data::Customer zo;
    DesktopCashierScreen *screen = nullptr;
};

TEST_F(TillKeysTest, TheTillKeysWorkAtOnceAfterACustomerIsPickedOrRemoved)
{
    keys(u"sav"_s);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return cart().state().lines().size() == 1; }));
    pickZo();
    if (HasFatalFailure())
        return;

    // No click first: the keys of the till act straight after the sheet closed.
    grab(u"till_customer_picked_1280"_s);
    key(Qt::Key_F8);
    ASSERT_NE(surface<common::DiscountDialog>(), nullptr) << "F8 discounts the line";
    key(Qt::Key_Escape);
    ASSERT_TRUE(noSurface());
    keys(u"riz"_s);
    EXPECT_EQ(search()->text(), u"riz"_s) << "typing searches again";

    // Taking the customer off by its cross leaves the keys to the till too.
    click(screen, "desktop-cart-customer-clear");
    ASSERT_FALSE(cart().state().customerId().has_value());
    key(Qt::Key_F7);
    ASSERT_NE(surface<ui::TextInputDialog>(), nullptr) << "F7 parks the sale";
    key(Qt::Key_Escape);
    ASSERT_TRUE(noSurface());

    pickZo();
    if (HasFatalFailure())
        return;
    key(Qt::Key_F12);
    EXPECT_TRUE(waitUntil([this] { return router().location() == u"/checkout"_s; })) << "F12 checks out";
    EXPECT_EQ(cart().state().customerName(), std::optional(u"Zo"_s));
}

} // namespace
} // namespace korvi::cashier::test
