#include "ui/row_keys.h"

#include "support/temp_env.h"
#include "support/ui_test_support.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <gtest/gtest.h>

namespace korvi::ui {
namespace {

using korvi::test::waitUntil;

// A window with a field, a table of three rows and two columns worked by RowKeys, and a
// second field; what Enter opened and which rows asked for their menu.
class RowKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ensureTheme();
        auto *column = new QVBoxLayout(&window);
        column->addWidget(before);
        column->addWidget(table);
        column->addWidget(after);
        for (int row = 0; row < 3; ++row)
            model.appendRow(
                {new QStandardItem(QStringLiteral("Produit %1").arg(row)), new QStandardItem(QStringLiteral("x"))});
        table->setModel(&model);
        table->setSelectionMode(QAbstractItemView::NoSelection);
        // As the products table does: a right click opens the menu of the row under the
        // pointer (-1 here).
        table->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(table, &QWidget::customContextMenuRequested, table, [this] { menuRows.append(-1); });
        keys = new RowKeys(
            table, [this](const QModelIndex &row) { opened.append(row.row()); },
            [this](const QModelIndex &row, const QPoint &at) {
                menuRows.append(row.row());
                auto *menu = new QMenu(table);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                // An entry drawn by a button of its own, as the products table's are.
                auto *edit = new QWidgetAction(menu);
                auto *button = new QPushButton(QStringLiteral("Modifier"));
                button->setObjectName(QStringLiteral("menu-edit"));
                edit->setDefaultWidget(button);
                menu->addAction(edit);
                menu->addAction(QStringLiteral("Supprimer"));
                menu->popup(at);
                return menu;
            });
        ASSERT_TRUE(test::showActive(&window, QSize(500, 400)));
        before->setFocus();
    }
    void TearDown() override { test::closeWindowsBut(&window); }

    QWidget *mark() const { return keys->mark(); }
    bool marks(int row)
    {
        return waitUntil([&] {
            return table->currentIndex().row() == row && mark()->isVisible()
                && mark()->geometry().top() == table->visualRect(model.index(row, 0)).top();
        });
    }
    bool unmarked()
    {
        return waitUntil([&] { return !mark()->isVisible(); });
    }
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

    QWidget window;
    QLineEdit *before = new QLineEdit;
    QTableView *table = new QTableView;
    QLineEdit *after = new QLineEdit;
    QStandardItemModel model;
    RowKeys *keys = nullptr;
    QList<int> opened;
    QList<int> menuRows;
};

TEST_F(RowKeysTest, TabStopsOnTheRowsOnceAndTheMarkFollowsTheKeyboardNotTheMouse)
{
    press(Qt::Key_Tab);
    ASSERT_TRUE(table->hasFocus()) << "the rows are a stop of Tab";
    EXPECT_TRUE(marks(0)) << "the keyboard arrives on the first row";
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_TRUE(marks(2));
    press(Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus()) << "Tab leaves the table rather than walk its cells";
    EXPECT_TRUE(unmarked());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(table->hasFocus());
    EXPECT_TRUE(marks(2)) << "coming back, the keyboard finds its row";

    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model.index(1, 0)).center());
    EXPECT_TRUE(unmarked()) << "after a click the pointer shows where it acts";
    press(Qt::Key_Up);
    EXPECT_TRUE(marks(0)) << "the next key marks the row again";
}

TEST_F(RowKeysTest, EnterOpensTheRowAndTheMenuKeysOpenItsMenuOnce)
{
    press(Qt::Key_Tab);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(opened, QList<int>{1});
    QTest::keyClick(table, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(opened, (QList<int>{1, 1}));
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(table, &held);
    EXPECT_EQ(opened.size(), 2) << "a held Enter opens once";

    // A desktop also sends its own menu request for the Menu key, at the pointer
    // wherever it is: the key alone opens the menu, of the current row.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), table->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(table, &request);
    EXPECT_TRUE(menuRows.isEmpty());
    press(Qt::Key_Menu);
    ASSERT_EQ(menuRows, QList<int>{1});
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("menu-edit"))
        << "the first entry has the keyboard, ready for Enter";
    EXPECT_EQ(menu->activeAction(), menu->actions().value(0));
    EXPECT_TRUE(marks(1)) << "the row stays marked under its menu";
    menu->close();
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));

    table->setFocus();
    press(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(menuRows, (QList<int>{1, 1}));
    EXPECT_EQ(opened.size(), 2) << "no menu key opens the row";
}

// A stack of pages as the program's navigation keeps them: the rows on the first page, a
// row opening a page of its own over it (as Enter or a click does), which is taken off
// again as the way back does.
class RowKeysPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ensureTheme();
        auto *rowsPage = new QWidget;
        auto *column = new QVBoxLayout(rowsPage);
        column->addWidget(field);
        column->addWidget(table);
        pages.addWidget(rowsPage);
        for (int row = 0; row < 3; ++row)
            model.appendRow(new QStandardItem(QStringLiteral("Client %1").arg(row)));
        table->setModel(&model);
        table->setSelectionMode(QAbstractItemView::NoSelection);
        keys = new RowKeys(table, [this](const QModelIndex &) { openPage(); });
        QObject::connect(table, &QAbstractItemView::clicked, table, [this] { openPage(); });
        ASSERT_TRUE(test::showActive(&pages, QSize(500, 400)));
        field->setFocus();
    }
    void TearDown() override { test::closeWindowsBut(&pages); }

    void openPage()
    {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        auto *inside = new QLineEdit;
        column->addWidget(inside);
        pages.addWidget(page);
        pages.setCurrentWidget(page);
        inside->setFocus();
        opened = page;
    }
    // What the way back does: the page taken off the stack, hidden, then deleted.
    void takeOff()
    {
        QWidget *page = opened;
        ASSERT_NE(page, nullptr);
        pages.removeWidget(page);
        page->hide();
        page->deleteLater();
        QCoreApplication::processEvents();
    }
    static void press(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }

    QStackedWidget pages;
    QLineEdit *field = new QLineEdit;
    QListView *table = new QListView;
    QStandardItemModel model;
    RowKeys *keys = nullptr;
    QPointer<QWidget> opened;
};

TEST_F(RowKeysPagesTest, ThePageARowOpenedGivesTheKeyboardBackToThatRowWhenTakenOff)
{
    press(Qt::Key_Tab);
    ASSERT_TRUE(table->hasFocus());
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(waitUntil([this] { return opened->isAncestorOf(QApplication::focusWidget()); }));
    takeOff();
    EXPECT_EQ(QApplication::focusWidget(), table) << "the keyboard is back on the rows";
    EXPECT_EQ(table->currentIndex().row(), 1) << "on the row that was opened";
    EXPECT_TRUE(waitUntil([this] {
        return keys->mark()->isVisible()
            && keys->mark()->geometry().top() == table->visualRect(model.index(1, 0)).top();
    })) << "marked";

    // Opened with a click, the row gets the keyboard back unmarked: the pointer shows
    // where it acts.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model.index(2, 0)).center());
    ASSERT_TRUE(waitUntil([this] { return opened && opened->isVisible(); }));
    takeOff();
    EXPECT_EQ(QApplication::focusWidget(), table);
    QTest::qWait(50);
    EXPECT_FALSE(keys->mark()->isVisible());
}

TEST_F(RowKeysPagesTest, APageOpenedWhileTheKeyboardWasElsewhereLeavesItThere)
{
    // The keyboard is in the field when a page is put over the rows (another control
    // opened it): taken off, the rows do not take the keyboard.
    openPage();
    ASSERT_TRUE(waitUntil([this] { return opened->isAncestorOf(QApplication::focusWidget()); }));
    takeOff();
    QTest::qWait(50);
    EXPECT_NE(QApplication::focusWidget(), table);
}

} // namespace
} // namespace korvi::ui
