#pragma once

#include "../recorded_sale_support.h"
#include "../till_screen_test_support.h"
#include "data/repositories/customers/customers_repository.h"
#include "data/repositories/sales/sales_repository.h"
#include "features/cashier/receipt/sale_success_screen.h"
#include "features/cashier/till/cart_line_row.h"
#include "features/cashier/till/cart_panel.h"
#include "features/cashier/till/cashier_section.h"
#include "features/cashier/till/catalog_pane.h"
#include "features/cashier/till/desktop_cashier_screen.h"
#include "features/cashier/till/product_grid.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cashier_providers.h"
#include "features/common/customer_picker.h"
#include "features/common/customer_picker_sheet.h"
#include "ui/app_colors.h"
#include "ui/enter_presses_button.h"
#include "ui/scanner_input.h"
#include "ui/text_input_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <functional>

namespace korvi::cashier::test {

// The whole program's window at 1280×720, a cashier signed in with a cash session of
// 10 000 Ar open, two products with a code and a customer, the till shown with the
// keyboard on its search field. The test works it as a cashier with a scanner does:
// every key goes to the widget that has the keyboard, never to one the test picks.
class TillByKeyboardTest : public TillScreenTest
{
public:
    static constexpr const char *soapCode = "6001234567890";
    static constexpr const char *riceCode = "3017620422003";

protected:
    void SetUp() override
    {
        TillScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // As the program's start-up does.
        ui::EnterPressesButton::install();
        ui::ScannerInput::install();
        // Keys sent through the window are timed by the test, never by how fast it runs.
        ui::ScannerInput::setClock([this] { return m_keyClockMs; });
        ASSERT_TRUE(ui::test::showActive(router().view(), QSize(1280, 720)));
        signIn(cashier);
        session = openSession(10000, cashier);
        auto products = container().productsRepositoryProvider();
        soap = await(products->createProduct(
            {.name = QStringLiteral("Savon"), .salePrice = 1500, .barcode = QString::fromLatin1(soapCode)}, 100));
        rice = await(products->createProduct(
            {.name = QStringLiteral("Riz"), .salePrice = 2500, .barcode = QString::fromLatin1(riceCode)}, 100));
        m_products.insert(QStringLiteral("Savon"), soap.id);
        m_products.insert(QStringLiteral("Riz"), rice.id);
        zo = await(container().customersRepositoryProvider()->createCustomer(QStringLiteral("Zo")));
        router().go(QStringLiteral("/cashier"));
        ASSERT_TRUE(atTillSearch()) << "the till opens with the keyboard on its search field";
        // The products are listed once the catalogue has loaded them.
        ASSERT_TRUE(waitUntil([this] {
            auto *grid = till()->catalog()->findChild<ProductGrid *>();
            return grid && grid->tileCount() == 2;
        }));
    }

    void TearDown() override
    {
        ui::ScannerInput::setClock({});
        TillScreenTest::TearDown();
    }

    common::CartController &cart() { return common::cartControllerProvider(container()); }

    // Keys as a keyboard or a scanner sends them: through the window that has the
    // keyboard, as the window system delivers them, each `gapMs` after the one before
    // on the test's clock. A scanner: 5 ms a key; a person: 150 ms.
    static constexpr qint64 scannerGapMs = 5;
    static constexpr qint64 handGapMs = 150;
    void sendKey(Qt::Key key, const QString &text, qint64 gapMs)
    {
        QWidget *target = keyboard();
        ASSERT_NE(target, nullptr) << "no widget takes the keys";
        ASSERT_NE(target->window()->windowHandle(), nullptr);
        m_keyClockMs += gapMs;
        QTest::sendKeyEvent(QTest::Click, target->window()->windowHandle(), key, text, Qt::NoModifier);
    }
    void typeAtPace(const QString &text, qint64 gapMs)
    {
        for (const QChar letter : text) {
            const char ascii = letter.toUpper().toLatin1();
            const Qt::Key key = ascii >= '0' && ascii <= '9' ? Qt::Key(Qt::Key_0 + (ascii - '0'))
                : ascii >= 'A' && ascii <= 'Z'               ? Qt::Key(Qt::Key_A + (ascii - 'A'))
                : ascii == ' ' || ascii == '-'               ? Qt::Key(ascii)
                                                             : Qt::Key_unknown;
            ASSERT_NO_FATAL_FAILURE(sendKey(key, QString(letter), gapMs));
        }
    }
    // A code at a scanner's pace, then its Enter, a moment after the keys before.
    void scanByScanner(const QString &code)
    {
        m_keyClockMs += 500;
        ASSERT_NO_FATAL_FAILURE(typeAtPace(code, scannerGapMs));
        ASSERT_NO_FATAL_FAILURE(sendKey(Qt::Key_Return, QStringLiteral("\r"), scannerGapMs));
    }
    // Text at a person's pace, then the person's pause: the last key reaches the field
    // once the moment after it has passed without another.
    void typeByHand(const QString &text)
    {
        ASSERT_NO_FATAL_FAILURE(typeAtPace(text, handGapMs));
        ASSERT_NO_FATAL_FAILURE(pauseByHand());
    }
    void pauseByHand()
    {
        m_keyClockMs += handGapMs;
        ASSERT_TRUE(waitUntil([] { return !ui::ScannerInput::isHoldingKeys(); }, 3000))
            << "the keys typed by hand reach the window";
    }
    void enterByHand() { ASSERT_NO_FATAL_FAILURE(sendKey(Qt::Key_Return, QStringLiteral("\r"), handGapMs)); }

    // The till of the shell shown now (a new shell builds a new one).
    DesktopCashierScreen *till()
    {
        auto *section = qobject_cast<CashierSection *>(router().currentScreen());
        return section ? section->screen() : nullptr;
    }
    QLineEdit *search()
    {
        DesktopCashierScreen *screen = till();
        return screen ? screen->findChild<QLineEdit *>(QStringLiteral("desktop-search")) : nullptr;
    }
    // True once the till is shown with the keyboard on its search field.
    bool atTillSearch()
    {
        return waitUntil(
            [this] {
                QLineEdit *field = search();
                return router().location() == QStringLiteral("/cashier") && field && field->isVisible()
                    && QApplication::focusWidget() == field && QGuiApplication::focusWindow() != nullptr;
            },
            3000);
    }

    static QWidget *focused() { return QApplication::focusWidget(); }

    // Where the keys go: the focused widget, else the active window. A window closing
    // gives the keyboard back a moment later, and a dialog or sheet just opened takes it
    // once its window is active: a keyboard reaches it, never the page under it.
    static QWidget *keyboard()
    {
        waitUntil(
            [] {
                QWidget *modal = QApplication::activeModalWidget();
                QWidget *now = focused();
                return now && (!modal || now->window() == modal);
            },
            2000);
        QWidget *now = focused();
        return now ? now : QApplication::activeWindow();
    }
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = keyboard();
        ASSERT_NE(target, nullptr) << "no widget takes the keys";
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    // Types `text` key by key, each to the widget that has the keyboard at that moment.
    static void type(const QString &text)
    {
        for (const QChar letter : text) {
            QWidget *target = keyboard();
            ASSERT_NE(target, nullptr) << "no widget takes the keys";
            QTest::keyClick(target, letter.toLatin1());
        }
    }
    // What a scanner acting as a keyboard sends: the code, then Enter.
    static void scan(const QString &code)
    {
        type(code);
        press(Qt::Key_Return);
    }
    // Presses Tab (Shift+Tab when `back`) until the widget with the keyboard passes
    // `is`; false when `most` presses do not get there.
    static bool tabTo(const std::function<bool(QWidget *)> &is, bool back = false, int most = 80)
    {
        for (int pressed = 0; pressed < most; ++pressed) {
            if (focused() && is(focused()))
                return true;
            QWidget *target = keyboard();
            if (!target)
                return false;
            QTest::keyClick(target, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        }
        return focused() && is(focused());
    }
    static bool tabTo(const QString &name, bool back = false)
    {
        return tabTo([name](QWidget *w) { return w->objectName() == name; }, back);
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
    static QString focusedName()
    {
        QWidget *focused = QApplication::focusWidget();
        return focused ? focused->objectName() + QStringLiteral(" (")
                + QString::fromLatin1(focused->metaObject()->className()) + QStringLiteral(")")
                       : QStringLiteral("<nothing>");
    }

    bool reach(const QString &location)
    {
        return waitUntil([&] { return router().location() == location; }, 5000);
    }
    bool cartHolds(qsizetype lines, qint64 total)
    {
        return waitUntil([&] { return cart().state().lines().size() == lines && cart().state().total() == total; });
    }
    // The sale the success screen shows, once it does.
    std::optional<data::SaleWithItems> recordedSale() { return saleOfTheSuccessScreen(router(), container()); }
    QList<data::SalePayment> paymentsOf(const QString &saleId) { return paymentsOfSale(container(), saleId); }
    qint64 salesCount()
    {
        return await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
            return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM sales")).toLongLong();
        }));
    }
    // After a sale: back at the till with an empty cart, a scan rings up the next one.
    void nextScanStartsTheNextSale()
    {
        ASSERT_TRUE(atTillSearch()) << "the keyboard is on " << focusedName().toStdString();
        EXPECT_FALSE(cart().state().isNotEmpty());
        scan(QString::fromLatin1(riceCode));
        EXPECT_TRUE(cartHolds(1, 2500)) << "the next scan lands in the search field";
        EXPECT_TRUE(search()->text().isEmpty());
    }

    // A button of the cart line of `product` ("cart-line-plus" …).
    QAbstractButton *lineButton(const QString &product, const char *name)
    {
        CartLineRow *row = till() ? till()->cartPanel()->lineRow(productId(product)) : nullptr;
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

    // The cart paid in cash from the keyboard: F12, then Tab to "Confirmer" and Enter;
    // the sale as the database holds it.
    data::SaleWithItems payByKeyboard()
    {
        press(Qt::Key_F12);
        EXPECT_TRUE(reach(QStringLiteral("/checkout")));
        EXPECT_TRUE(waitUntil([this] {
            return focused() && router().currentScreen() && router().currentScreen()->isAncestorOf(focused());
        }));
        EXPECT_TRUE(tabTo(QStringLiteral("payment-confirm")));
        press(Qt::Key_Return);
        std::optional<data::SaleWithItems> sale = recordedSale();
        EXPECT_TRUE(sale.has_value()) << "the sale is recorded";
        return sale.value_or(data::SaleWithItems{});
    }
    // After a sale paid by keyboard: Enter on the success screen, then the next scan
    // starts the next sale.
    void newSaleThenNextScan()
    {
        ASSERT_TRUE(waitUntil(
            [this] { return router().currentScreen()->findChild<QWidget *>(QStringLiteral("sale-success-view")); }));
        press(Qt::Key_Return);
        nextScanStartsTheNextSale();
    }

    // The picker of the till's "Client (facultatif)", opened from the keyboard.
    common::CustomerPicker *openPickerByKeyboard()
    {
        EXPECT_TRUE(tabTo(QStringLiteral("desktop-cart-customer")));
        press(Qt::Key_Return);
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

    // The pixels of the window of `widget` over it and three pixels around it.
    static QImage lookAround(QWidget *widget)
    {
        QWidget *window = widget->window();
        const QRect box(widget->mapTo(window, QPoint(0, 0)), widget->size());
        return window->grab(box.adjusted(-3, -3, 3, 3)).toImage();
    }

    // True when most of the band just around `widget` (two pixels inside and outside
    // its edge), as its window shows it, is drawn in the brand violet.
    static bool ringedInViolet(QWidget *widget)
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

    // True when, on each side of `widget`, the few pixels just outside it hold a colour
    // far from the page's further out: a mark a cashier can see, whatever the ground.
    static bool markStandsOut(QWidget *widget)
    {
        QWidget *window = widget->window();
        const int margin = 10;
        const QRect box(widget->mapTo(window, QPoint(0, 0)), widget->size());
        const QImage image = window->grab(box.adjusted(-margin, -margin, margin, margin)).toImage();
        const auto distance = [](QColor a, QColor b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
        };
        // Per side: the page at `far`, the mark looked for from `near` to the edge.
        const auto sideStandsOut = [&](QPoint far, QPoint step) {
            const QColor page = image.pixelColor(far);
            for (int i = 1; i < margin; ++i) {
                if (distance(image.pixelColor(far + step * i), page) > 200)
                    return true;
            }
            return false;
        };
        const int w = image.width();
        const int h = image.height();
        return sideStandsOut(QPoint(w / 2, 0), QPoint(0, 1)) && sideStandsOut(QPoint(w / 2, h - 1), QPoint(0, -1))
            && sideStandsOut(QPoint(0, h / 2), QPoint(1, 0)) && sideStandsOut(QPoint(w - 1, h / 2), QPoint(-1, 0));
    }

    qint64 m_keyClockMs = 1'000'000;
    data::CashSession session;
    data::Product soap;
    data::Product rice;
    data::Customer zo;
};

} // namespace korvi::cashier::test
