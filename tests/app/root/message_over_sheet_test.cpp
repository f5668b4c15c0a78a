// A message at the bottom of the window while a sheet, a dialog or the notice of a shop
// set aside is open over it (a scan that no field takes, an action's refusal): the
// message lies over them and changes nothing of what they show.

#include "app/root/set_aside_notice_card.h"
#include "features/customers/collect_payment_sheet.h"
#include "l10n/app_localizations.h"
#include "support/ui_test_support.h"
#include "ui/confirm_dialog.h"
#include "ui/snack_bar.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

namespace korvi::app {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::waitUntil;

QRect inWindow(const QWidget *widget, const QWidget *window)
{
    return {window->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0))), widget->size()};
}

// Where a surface and its buttons stand in the window, what of each button shows, and
// how many scroll bars it shows.
struct SurfaceLook
{
    QRect surface;
    QList<QRect> buttons;
    QList<QRect> buttonsInSight;
    int scrollBars = 0;

    bool operator==(const SurfaceLook &) const = default;
};

std::string text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

std::ostream &operator<<(std::ostream &os, const SurfaceLook &look)
{
    os << "at " << text(look.surface) << ", buttons";
    for (qsizetype i = 0; i < look.buttons.size(); ++i)
        os << " " << text(look.buttons[i]) << " (in sight " << text(look.buttonsInSight[i]) << ")";
    return os << ", " << look.scrollBars << " scroll bar(s)";
}

SurfaceLook lookOf(const QWidget *surface, const QWidget *window)
{
    SurfaceLook look;
    look.surface = inWindow(surface, window);
    for (const QAbstractButton *button : surface->findChildren<QAbstractButton *>()) {
        if (!button->isVisible())
            continue;
        look.buttons.append(inWindow(button, window));
        look.buttonsInSight.append(button->visibleRegion().boundingRect());
    }
    for (const QScrollBar *bar : surface->findChildren<QScrollBar *>())
        look.scrollBars += bar->isVisible() ? 1 : 0;
    return look;
}

// Whether scrolling moves `widget` in `surface`: rows under the message come back into
// sight that way.
bool scrolls(const QWidget *widget, const QWidget *surface)
{
    for (const QWidget *up = widget->parentWidget(); up && up != surface; up = up->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(up);
        if (area && area->verticalScrollBar()->maximum() > 0)
            return true;
    }
    return false;
}

QList<core::UnpaidSale> openSales(int count)
{
    QList<core::UnpaidSale> sales;
    for (int i = 1; i <= count; ++i)
        sales.append({.saleId = u"sale-%1"_s.arg(i),
                      .receiptNumber = i,
                      .total = 20000,
                      .soldAt = QDateTime(QDate(2024, 6, i), QTime(9, 0))});
    return sales;
}

// A surface of the program opened over `window`, and what the message may do there.
struct OpenSurface
{
    const char *name;
    QSize window;
    std::function<void(QWidget *window)> open;
    // Whether the surface leaves the message a place of its own in the window, so that
    // it covers nothing of it; where it leaves none (a sheet of the window's height in
    // the smallest window), the message floats over it, away from its fixed buttons.
    bool leavesRoom;
    // Whether the surface fits without scrolling.
    bool fits;
};

void PrintTo(const OpenSurface &surface, std::ostream *os)
{
    *os << surface.name;
}

// A page of the program's window: a title, rows, and a button at its bottom.
class MessageOverSheetTest : public ::testing::TestWithParam<OpenSurface>
{
protected:
    void SetUp() override
    {
        ui::test::ensureTheme();
        auto *column = new QVBoxLayout(&window);
        column->addWidget(new QLabel(u"Clients"_s));
        for (int row = 0; row < 12; ++row)
            column->addWidget(new QLabel(u"Client %1"_s.arg(row)));
        column->addStretch(1);
        column->addWidget(new QPushButton(u"Nouveau client"_s));
        ASSERT_TRUE(ui::test::showActive(&window, GetParam().window));
    }

    void TearDown() override
    {
        // The notice closes only with its button: each surface is ended as it stands.
        if (auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            open->done(QDialog::Rejected);
        ui::test::closeWindowsBut(&window);
    }

    // The surface once it shows and has settled.
    QWidget *settledSurface()
    {
        QWidget *surface = nullptr;
        if (!waitUntil([&] { return (surface = QApplication::activeModalWidget()) && surface->isVisible(); }))
            return nullptr;
        SurfaceLook last;
        waitUntil([&] {
            QTest::qWait(100);
            const SurfaceLook now = lookOf(surface, &window);
            return std::exchange(last, now) == now;
        });
        return surface;
    }

    QWidget window;
};

TEST_P(MessageOverSheetTest, TheMessageMovesResizesAndHidesNothingOfIt)
{
    const OpenSurface &param = GetParam();
    param.open(&window);
    QWidget *surface = settledSurface();
    ASSERT_NE(surface, nullptr);
    const SurfaceLook before = lookOf(surface, &window);
    ASSERT_FALSE(before.buttons.isEmpty());
    if (param.fits) {
        EXPECT_EQ(before.scrollBars, 0) << before;
    }

    // Shown from where the keyboard is, as a scan that nothing there takes is told.
    QWidget *anchor = QApplication::focusWidget() ? QApplication::focusWidget() : surface;
    ui::SnackBar *message = ui::SnackBar::showMessage(anchor, l10n::AppLocalizations::of().scanNotUsedHere(), 1500);
    // The message is placed anew every 150 ms, and a surface takes the height its
    // content asks for on a call queued after the change.
    QTest::qWait(450);
    ASSERT_EQ(ui::SnackBar::current(anchor), message);
    EXPECT_EQ(lookOf(surface, &window), before) << "while the message shows";
    ui::test::grabForLooking(&window, u"message_over_"_s + QString::fromLatin1(param.name));

    // It shows, over the shade, and hides none of the surface's fixed buttons.
    ASSERT_TRUE(message->isVisible());
    const QRect shown = inWindow(message, &window);
    QWidget *host = message->parentWidget();
    EXPECT_EQ(host->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).last(), message) << "on top";
    if (param.leavesRoom) {
        EXPECT_EQ(host, &window);
        EXPECT_FALSE(shown.intersects(before.surface)) << text(shown) << " over " << text(before.surface);
    }
    for (const QAbstractButton *button : surface->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && !scrolls(button, surface)) {
            EXPECT_FALSE(shown.intersects(inWindow(button, &window))) << button->text().toStdString();
        }
    }

    ASSERT_TRUE(waitUntil([&] { return ui::SnackBar::current(&window) == nullptr; }, 10000)) << "the message goes";
    QTest::qWait(300);
    EXPECT_EQ(lookOf(surface, &window), before) << "once the message went";
}

// A message floating over a sheet (no room for it beside) stays, in the window, when
// the sheet closes before it goes.
TEST(MessageOverAClosingSheetTest, StaysInTheWindowOnceTheSheetCloses)
{
    ui::test::ensureTheme();
    QWidget window;
    ASSERT_TRUE(ui::test::showActive(&window, QSize(1200, 700)));
    customers::showCollectPaymentSheet(&window, openSales(20));
    QWidget *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = QApplication::activeModalWidget()) && sheet->isVisible(); }));
    const QString text = l10n::AppLocalizations::of().scanNotUsedHere();
    ui::SnackBar::showMessage(QApplication::focusWidget() ? QApplication::focusWidget() : sheet, text, 5000);
    QTest::qWait(300);
    ASSERT_TRUE(sheet->isAncestorOf(ui::SnackBar::current(&window)))
        << "it floats over the sheet, which leaves it no room beside";

    qobject_cast<QDialog *>(sheet)->reject();
    ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    QTest::qWait(200);
    ui::SnackBar *message = ui::SnackBar::current(&window);
    ASSERT_NE(message, nullptr) << "the message has not gone with the sheet";
    EXPECT_EQ(message->parentWidget(), &window);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->message(), text);
    ui::test::closeWindowsBut(&window);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, MessageOverSheetTest,
    ::testing::Values(
        OpenSurface{"DebtCollectionSheet", QSize(1280, 720),
                    [](QWidget *window) { customers::showCollectPaymentSheet(window, openSales(2)); }, true, true},
        OpenSurface{"DebtCollectionSheetInTheSmallestWindow", QSize(1200, 700),
                    [](QWidget *window) { customers::showCollectPaymentSheet(window, openSales(2)); }, true, true},
        OpenSurface{"LongDebtCollectionSheetInTheSmallestWindow", QSize(1200, 700),
                    [](QWidget *window) { customers::showCollectPaymentSheet(window, openSales(20)); }, false, false},
        OpenSurface{"PaymentRecordedDialog", QSize(1280, 720),
                    [](QWidget *window) {
                        const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
                        ui::ConfirmDialog::ask(window,
                                               {.title = texts.collectDoneTitle(),
                                                .message = texts.collectSuccess(u"10 000 Ar"_s)
                                                    + u"\nReçu n° 1 : 10 000 Ar\n"_s + texts.collectRemainingAfter()
                                                    + u" : 10 000 Ar"_s,
                                                .confirmLabel = texts.collectShareReceipt(),
                                                .cancelLabel = texts.commonClose()});
                    },
                    true, true},
        OpenSurface{"SetAsideNotice", QSize(1280, 720),
                    [](QWidget *window) {
                        auto *card = new SetAsideNoticeCard(
                            {.shopPath = u"/home/soa/Documents/Korvi/pallimora.sqlite"_s,
                             .copyPath = u"/home/soa/Documents/Korvi/pallimora copie du 2024-06-01 à 10.15.sqlite"_s},
                            window);
                        card->setAttribute(Qt::WA_DeleteOnClose);
                        card->open();
                    },
                    true, true}),
    [](const ::testing::TestParamInfo<OpenSurface> &caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace korvi::app
