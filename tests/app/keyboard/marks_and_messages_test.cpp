#include "keyboard_across_screens_support.h"

#include "data/repositories/expenses/expenses_repository.h"
#include "data/repositories/settings/settings_repository.h"
#include "features/cashier/payment/sale_fee_editor.h"
#include "features/customers/collect_payment_sheet.h"
#include "features/loyalty/tier_dialog.h"
#include "features/services/service_editor_sheet.h"
#include "l10n/app_localizations.h"
#include "ui/confirm_dialog.h"
#include "ui/snack_bar.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace korvi::app::test {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// The pixels that differ plainly between two looks of the same place.
int changedPixels(const QImage &before, const QImage &after)
{
    if (before.size() != after.size())
        return before.width() * before.height();
    int count = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QColor a = before.pixelColor(x, y);
            const QColor b = after.pixelColor(x, y);
            count += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 120;
        }
    }
    return count;
}

bool whollyInSight(const QWidget *widget)
{
    return widget->isVisible() && widget->visibleRegion().boundingRect() == widget->rect();
}

// What a message shown at `area` (window coordinates) hides of `window`: a text, a
// button, a field, or a row of a list, as far as it shows now.
QStringList hiddenUnder(const QRect &area, QWidget *window, const QWidget *message)
{
    QStringList hidden;
    const auto inWindow = [window](const QWidget *widget, const QRect &box) {
        return box.translated(widget->mapTo(window, QPoint(0, 0)));
    };
    for (QWidget *shown : window->findChildren<QWidget *>()) {
        if (shown == message || message->isAncestorOf(shown) || !shown->isVisible() || shown->window() != window)
            continue;
        const QRect inSight = shown->visibleRegion().boundingRect();
        if (inSight.isEmpty())
            continue;
        if (auto *list = qobject_cast<QAbstractItemView *>(shown); list && list->model()) {
            const QRect viewport = list->viewport()->visibleRegion().boundingRect();
            for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
                const QRect rowBox = list->visualRect(list->model()->index(row, 0, list->rootIndex())) & viewport;
                if (!rowBox.isEmpty() && inWindow(list->viewport(), rowBox).intersects(area))
                    hidden.append(nameOf(list) + u" row "_s + QString::number(row));
            }
            continue;
        }
        const auto *label = qobject_cast<const QLabel *>(shown);
        const bool content = (label && !label->text().trimmed().isEmpty()) || qobject_cast<QAbstractButton *>(shown)
            || qobject_cast<QLineEdit *>(shown) || qobject_cast<QAbstractSpinBox *>(shown)
            || qobject_cast<QComboBox *>(shown);
        if (content && inWindow(shown, inSight).intersects(area))
            hidden.append(nameOf(shown) + (label ? u" \""_s + label->text() + u"\""_s : QString()));
    }
    return hidden;
}

// Every scroll position worth looking at of `area`: each half page, and its end.
QList<int> scrollPositions(const QAbstractScrollArea *area)
{
    const QScrollBar *bar = area->verticalScrollBar();
    QList<int> positions;
    const int step = qMax(1, area->viewport()->height() / 2);
    for (int value = bar->minimum(); value < bar->maximum(); value += step)
        positions.append(value);
    positions.append(bar->maximum());
    return positions;
}

// The box of `widget` on the screen.
QRect onScreen(const QWidget *widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

} // namespace

// A Tab walk over each screen: every stop, once it has the keyboard, shows it (a mark
// that is gone once the keyboard moves on) and only that stop does. Scroll areas,
// screens that take the keyboard for their keys, lists and an always-violet box each
// once made a stop that looked the same with or without it.
TEST_F(KeyboardAcrossScreensTest, EveryTabStopOfTheseScreensShowsItHasTheKeyboardAndOnlyIt)
{
    await(container().settingsRepositoryProvider()->initShop(u"Boutique"_s));
    core::Cart credit = cartOf(u"Savon"_s, 2, 1500, u"credit"_s);
    data::CreateSaleOptions onCredit;
    onCredit.customerId = zo.id;
    recordSale(credit, admin, onCredit);

    // Presses Tab until a stop comes back, then once more around: the stops whose look
    // with the keyboard does not differ from their look while it is on a stop outside
    // them (a stop that holds others is never judged by the marks of what it holds).
    const auto unmarkedStops = [&](QStringList &visited) {
        struct Stop
        {
            QPointer<QWidget> widget;
            QImage withKeyboard;
            bool ringed = false;
            QImage without;
        };
        QList<Stop> stops;
        const auto known = [&stops](QWidget *widget) {
            return std::any_of(stops.cbegin(), stops.cend(), [widget](const Stop &s) { return s.widget == widget; });
        };
        for (int pressed = 0; pressed < 60; ++pressed) {
            press(Qt::Key_Tab);
            QWidget *now = focused();
            if (!now || known(now))
                break;
            visited.append(nameOf(now));
            stops.append({now, lookAround(now), ringedInViolet(now), {}});
        }
        for (qsizetype pressed = 0; pressed <= stops.size(); ++pressed) {
            QWidget *now = focused();
            for (Stop &s : stops) {
                if (s.widget && now && s.without.isNull() && s.widget != now && !s.widget->isAncestorOf(now)
                    && !now->isAncestorOf(s.widget) && whollyInSight(s.widget))
                    s.without = lookAround(s.widget);
            }
            press(Qt::Key_Tab);
        }
        QStringList unmarked;
        for (const Stop &s : std::as_const(stops)) {
            if (!s.widget)
                continue;
            // What changes with the keyboard: at least a line along half its edge. A stop
            // gone from sight once left (a count box closed) is judged as it looked with it.
            const int needed = (s.widget->width() + s.widget->height()) / 2;
            const bool marked = s.without.isNull() ? s.ringed : changedPixels(s.withKeyboard, s.without) >= needed;
            if (!marked)
                unmarked.append(nameOf(s.widget));
        }
        return unmarked;
    };

    const struct
    {
        const char *screen;
        std::function<bool()> open;
        const char *stop; // one stop the walk must pass
    } screens[] = {
        {"PIN sign-in",
         [&] {
             container().authControllerProvider().logout();
             router().go(u"/login"_s);
             return reach(u"/login"_s);
         },
         "pin-forgot"},
        {"users", [&] { return signInAsOwner(u"/settings/users"_s); }, "users-add"},
        {"inventory", [&] { return signInAsOwner(u"/inventory"_s); }, "inventory-save"},
        {"profit simulator", [&] { return signInAsOwner(u"/profit-simulator"_s); }, "simulator-volume"},
        {"product form", [&] { return signInAsOwner(u"/products/new"_s); }, "product-sale-price"},
        {"debt collection",
         [&] {
             if (!signInAsOwner(u"/customers/"_s + zo.id))
                 return false;
             // Enabled once the debt has loaded.
             const auto collect
                 = [this] { return router().currentScreen()->findChild<QWidget *>(u"customer-collect"_s); };
             if (!waitUntil([&] { return collect() && collect()->isEnabled(); }) || !tabTo(collect()))
                 return false;
             press(Qt::Key_Return);
             auto *sheet = openSheet<customers::CollectPaymentSheet>();
             return sheet && keyboardIn(sheet);
         },
         "collect-submit"},
    };
    for (const auto &s : screens) {
        SCOPED_TRACE(s.screen);
        ASSERT_TRUE(s.open()) << s.screen;
        // The screen settled, with the keyboard in it.
        ASSERT_TRUE(waitUntil([] { return focused() != nullptr; })) << s.screen;
        QTest::qWait(100);
        QStringList visited;
        const QStringList unmarked = unmarkedStops(visited);
        EXPECT_TRUE(visited.contains(QString::fromLatin1(s.stop))) << visited.join(u", "_s).toStdString();
        EXPECT_TRUE(unmarked.isEmpty()) << s.screen << ": " << unmarked.join(u", "_s).toStdString()
                                        << " look the same with and without the keyboard";
        grab(u"keyboard_marks_"_s + QString::fromLatin1(s.screen).replace(u' ', u'_'));
        if (QApplication::activeModalWidget())
            press(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; })) << s.screen;
    }
}

// The product form's sale price is drawn emphasised, yet only while it has the keyboard
// is it drawn like a box that has it.
TEST_F(KeyboardAcrossScreensTest, TheSalePriceLooksFocusedOnlyWithTheKeyboard)
{
    ASSERT_TRUE(signInAsOwner(u"/products/new"_s));
    QWidget *price = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        price = router().currentScreen()->findChild<QWidget *>(u"product-sale-price"_s);
        return price && price->isVisible() && focused() && focused()->objectName() == u"product-name"_s;
    }));
    EXPECT_FALSE(ringedInViolet(price)) << "the keyboard is in the name";
    ASSERT_TRUE(tabTo(price));
    EXPECT_TRUE(ringedInViolet(price));
    press(Qt::Key_Tab);
    EXPECT_FALSE(ringedInViolet(price)) << "the keyboard went on to " << focusedName().toStdString();
}

// The "Enregistré : …" of an export names a long path over two lines: at 1280×720, with
// the side bar, no room is left beside the settings column, yet at no scroll position
// does it hide "À propos de Korvi+", its version, or any other row.
TEST_F(KeyboardAcrossScreensTest, TheTwoLineSavedMessageHidesNoSettingAtAnyScrollPosition)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    output.savePath = folder.filePath(u"korvi-epicerie-chez-soa-rakotomalala-sauvegarde-20240615-103000.json"_s);
    await(container().settingsRepositoryProvider()->initShop(u"Épicerie Chez Soa"_s));
    ASSERT_TRUE(signInAsOwner(u"/settings"_s));
    QAbstractScrollArea *scroll = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        scroll = router().currentScreen()->findChild<QAbstractScrollArea *>(u"settings-scroll"_s);
        QWidget *about = router().currentScreen()->findChild<QWidget *>(u"settings-about"_s);
        return scroll && about && about->isVisible() && scroll->verticalScrollBar()->maximum() > 0;
    }));
    ASSERT_TRUE(tabTo(u"settings-export"_s));
    press(Qt::Key_Return);
    ui::ConfirmDialog *confirm = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (confirm = qobject_cast<ui::ConfirmDialog *>(QApplication::activeModalWidget())); }));
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    ui::SnackBar *message = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (message = ui::SnackBar::current(router().view())) && message->isVisible(); }));
    ASSERT_EQ(message->message(), u"Enregistré : "_s + output.savePath);
    ASSERT_GE(message->height(), 2 * message->fontMetrics().lineSpacing() + 24) << "the path takes two lines";

    QWidget *window = router().view()->window();
    QScrollBar *bar = scroll->verticalScrollBar();
    // The page has settled around the message: its end is reachable.
    QTest::qWait(400);
    for (int value : scrollPositions(scroll)) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        EXPECT_EQ(hiddenUnder(message->geometry(), window, message).join(u", "_s).toStdString(), "")
            << "at scroll " << value;
    }
    bar->setValue(bar->maximum());
    grab(u"keyboard_settings_saved_message"_s);
    QWidget *about = router().currentScreen()->findChild<QWidget *>(u"settings-about"_s);
    EXPECT_TRUE(whollyInSight(about)) << "the end of the page is in sight";
}

// The history's and the expenses' footers (the count and the total under the rows)
// stand at the window's bottom, as wide as the page: a message shown there hides
// neither them nor a row, at any scroll position of the list.
TEST_F(KeyboardAcrossScreensTest, AMessageHidesNeitherTheFooterNorARowOfTheHistoryOrTheExpenses)
{
    for (int n = 0; n < 16; ++n)
        recordSale(cartOf(u"Savon"_s, 1, 1500), cashier, {}, session.id);
    const QDateTime june = container().clockProvider()();
    for (int n = 0; n < 16; ++n) {
        await(container().expensesRepositoryProvider()->addExpense({.amount = 1000 + n,
                                                                    .category = u"transport"_s,
                                                                    .createdBy = admin.id,
                                                                    .isFixedMonthly = false,
                                                                    .paidFromCash = false,
                                                                    .spentAt = june.addSecs(-60 * n)}));
    }
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const struct
    {
        const char *page;
        const char *list;
        const char *footer;
        QString message;
    } pages[] = {
        {"/history", "history-sales", "history-footer-count", texts.cancelSaleDone()},
        {"/expenses", "expenses-table", "expenses-footer-count", texts.expenseFormSaved()},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.page);
        ASSERT_TRUE(signInAsOwner(QString::fromLatin1(p.page)));
        QAbstractItemView *list = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            list = router().currentScreen()->findChild<QAbstractItemView *>(QString::fromLatin1(p.list));
            return list && list->isVisible() && list->model()->rowCount() == 16;
        }));
        ui::SnackBar *message = ui::SnackBar::showMessage(router().currentScreen(), p.message);
        QTest::qWait(400);
        QWidget *window = router().view()->window();
        for (int value : scrollPositions(list)) {
            list->verticalScrollBar()->setValue(value);
            QCoreApplication::processEvents();
            EXPECT_EQ(hiddenUnder(message->geometry(), window, message).join(u", "_s).toStdString(), "")
                << "at scroll " << value;
        }
        grab(u"keyboard_footer_message"_s + QString::fromLatin1(p.page).replace(u'/', u'_'));
        QWidget *footer = router().currentScreen()->findChild<QWidget *>(QString::fromLatin1(p.footer));
        ASSERT_NE(footer, nullptr);
        EXPECT_TRUE(whollyInSight(footer));
        delete message;
    }
}

// A refused value is told in red right under its own field (the debt payment sheet: in
// its one refusal box), in sight in its sheet or dialog, says what is wrong (a value too
// large says so, with the limit), and goes once the field reads. Each sheet is tried on its own: one that fails leaves the next one
// its turn.
TEST_F(KeyboardAcrossScreensTest, EachRefusalStandsUnderItsFieldInSightSaysWhatIsWrongAndGoesOnceItReads)
{
    core::Cart credit = cartOf(u"Savon"_s, 2, 1500, u"credit"_s);
    data::CreateSaleOptions onCredit;
    onCredit.customerId = zo.id;
    const QString saleId = recordSale(credit, admin, onCredit).id;
    await(container().settingsRepositoryProvider()->initShop(u"Boutique"_s));
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();

    // The field with the keyboard emptied, then `text` typed in it.
    const auto retype = [&](QWidget *field, const QString &text) {
        ASSERT_TRUE(tabTo(field)) << nameOf(field).toStdString();
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Backspace);
        type(text);
    };
    // `error` tells `refusal` right under `field`, whole and in sight.
    const auto toldUnder = [&](QWidget *field, QLabel *error, const QString &refusal) {
        ASSERT_NE(error, nullptr) << "a refusal line of its own";
        // Once the sheet or dialog has grown around it.
        ASSERT_TRUE(waitUntil([&] {
            return error->isVisible() && whollyInSight(error) && onScreen(error).top() > onScreen(field).bottom();
        })) << error->objectName().toStdString()
            << " shows whole under its field";
        grab(u"keyboard_refusal_"_s + error->objectName());
        EXPECT_EQ(error->text(), refusal);
        const QRect box = onScreen(field);
        const QRect told = onScreen(error);
        EXPECT_LE(told.top() - box.bottom(), 16) << "right under it";
        EXPECT_LE(qAbs(told.left() - box.left()), 4) << "along it";
        EXPECT_TRUE(onScreen(error->window()).contains(told)) << "inside its sheet or dialog";
    };
    const auto gone = [](QLabel *error) { return error && error->isHidden(); };
    const auto closeSurfaces = [] {
        while (auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            open->reject();
            waitUntil([open] { return QApplication::activeModalWidget() != open; });
        }
    };

    [&] {
        SCOPED_TRACE("loyalty tier");
        ASSERT_TRUE(signInAsOwner(u"/settings/loyalty"_s));
        QWidget *add = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            add = router().currentScreen()->findChild<QWidget *>(u"loyalty-add"_s);
            return add && add->isVisible();
        }));
        ASSERT_TRUE(tabTo(add));
        press(Qt::Key_Return);
        loyalty::TierDialog *dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            return (dialog = qobject_cast<loyalty::TierDialog *>(QApplication::activeModalWidget()))
                && keyboardIn(dialog);
        }));
        type(u"Platine"_s);
        retype(dialog->thresholdField(), u"2 000 000 000 000"_s);
        retype(dialog->percentField(), u"10"_s);
        press(Qt::Key_Return);
        auto *error = dialog->findChild<QLabel *>(u"tier-threshold-error"_s);
        toldUnder(dialog->thresholdField(), error, texts.amountTooLarge());
        retype(dialog->thresholdField(), u"2 000 000"_s);
        EXPECT_TRUE(gone(error)) << "gone once it reads";
    }();
    closeSurfaces();
    [&] {
        SCOPED_TRACE("new service");
        QFuture<std::optional<services::ServiceEditorResult>> asked = services::showServiceEditor(router().view());
        auto *sheet = openSheet<services::ServiceEditorSheet>();
        ASSERT_TRUE(sheet && keyboardIn(sheet));
        type(u"Coupe"_s);
        QWidget *price = sheet->findChild<QWidget *>(u"service-price"_s);
        retype(price, u"15 000 Ar"_s);
        auto *error = sheet->findChild<QLabel *>(u"service-price-error"_s);
        toldUnder(price, error, texts.productFormInvalidAmount());
        retype(price, u"15 000"_s);
        EXPECT_TRUE(gone(error)) << "gone once it reads";
    }();
    closeSurfaces();
    [&] {
        SCOPED_TRACE("debt payment");
        ASSERT_TRUE(signInAsOwner(u"/customers/"_s + zo.id));
        QWidget *collect = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            collect = router().currentScreen()->findChild<QWidget *>(u"customer-collect"_s);
            return collect && collect->isEnabled();
        }));
        ASSERT_TRUE(tabTo(collect));
        press(Qt::Key_Return);
        auto *sheet = openSheet<customers::CollectPaymentSheet>();
        ASSERT_TRUE(sheet && waitUntil([sheet] { return sheet->amountField()->hasFocus(); }));
        // The sheet has one refusal box above its button, whatever the refusal is about.
        auto *error = sheet->findChild<QLabel *>(u"collect-error"_s);
        const auto toldInTheBox = [&](const QString &refusal) {
            ASSERT_NE(error, nullptr) << "a refusal box";
            ASSERT_TRUE(waitUntil([&] { return error->isVisible() && whollyInSight(error); }))
                << "the refusal shows whole";
            EXPECT_EQ(error->text(), refusal);
            EXPECT_TRUE(onScreen(sheet->window()).contains(onScreen(error))) << "inside its sheet";
        };
        // No sale chosen.
        type(u"1000"_s);
        press(Qt::Key_Return);
        toldInTheBox(texts.collectChooseSale());
        ASSERT_TRUE(tabTo(sheet->saleButton(saleId)));
        press(Qt::Key_Space);
        EXPECT_TRUE(gone(error)) << "gone once a sale is chosen";
        // More than the sale owes.
        retype(sheet->amountField(), u"5000"_s);
        press(Qt::Key_Return);
        toldInTheBox(texts.collectExceedsError(u"3 000 Ar"_s));
        grab(u"keyboard_refusal_collect-error"_s);
        retype(sheet->amountField(), u"3000"_s);
        EXPECT_TRUE(gone(error)) << "gone once it reads";
    }();
    closeSurfaces();
    [&] {
        SCOPED_TRACE("sale fee");
        QFuture<std::optional<core::SaleFee>> asked = cashier::editSaleFee(router().view(), std::nullopt, 10000, false);
        auto *editor = openSheet<cashier::SaleFeeEditor>();
        ASSERT_TRUE(editor && keyboardIn(editor));
        QWidget *value = editor->findChild<QWidget *>(u"fee-value"_s);
        retype(value, u"2 000 000 000 000"_s);
        ASSERT_TRUE(tabTo(u"fee-save"_s));
        press(Qt::Key_Return);
        auto *error = editor->findChild<QLabel *>(u"fee-value-error"_s);
        toldUnder(value, error, texts.amountTooLarge());
        retype(value, u"5 000"_s);
        EXPECT_TRUE(gone(error)) << "gone once it reads";
    }();
    closeSurfaces();
}

} // namespace korvi::app::test
