/*
 * Tests the surfaces that open over a window: BottomSheet, ConfirmDialog and TextInputDialog. Each
 * answers through a QFuture that the tests poll with waitUntil under a timeout, since surfaces
 * show and close asynchronously. The Dialogs fixture shows one 1200×800 window to open them over.
 * The key and focus tests build their own window made active with showActive, because they check
 * which window and widget take the keys after a surface closes. The checks cover sheet placement,
 * the round masks used without a compositor, answers given by buttons and keys, and scrolling of a
 * sheet taller than its window.
 */
#include "ui/app_top_bar.h"
#include "ui/bottom_sheet.h"
#include "ui/confirm_dialog.h"
#include "ui/modal_surface.h"
#include "ui/text_input_dialog.h"
#include "support/ui_test_support.h"

#include "support/temp_env.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace korvi::ui {
namespace {

class Dialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ensureTheme();
        window.resize(1200, 800);
        window.show();
        // Exposure is awaited so that the window has its screen position before sheets are
        // measured against its global rectangle.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    template <typename T>
    static bool settle(const QFuture<T> &future)
    {
        // Polls up to 2000 ms; reading result() before the future finishes would make QFuture wait
        // inside the test instead of failing it.
        return korvi::test::waitUntil([&future] { return future.isFinished(); }, 2000);
    }

    QWidget window;
};

TEST_F(Dialogs, BottomSheetYieldsItsValueAndGoesAway)
{
    auto *content = new QLabel(QStringLiteral("Choisir la dose"));
    content->setMinimumHeight(200);
    auto *sheet = new BottomSheet(content, &window);
    // QPointer becomes null once the content is deleted, which is how the test sees the sheet
    // release its content after finishing.
    QPointer<QWidget> contentWatch(content);
    QFuture<std::optional<int>> future = sheet->present<int>();
    // present() returns at once and the sheet shows later, hence the wait before measuring.
    ASSERT_TRUE(korvi::test::waitUntil([sheet] { return sheet->isVisible(); }));
    // Full width up to 640, on the window's bottom edge, the height it needs.
    const QRect windowRect(window.mapToGlobal(QPoint(0, 0)), window.size());
    // In a 1200-wide window the sheet is capped at 640 wide, and its bottom row is expected to
    // equal the window's bottom row in global coordinates.
    EXPECT_EQ(sheet->width(), 640);
    EXPECT_EQ(sheet->geometry().bottom(), windowRect.bottom());
    // A label of at least 200 plus the sheet's own frame is expected to give a height from 200 up
    // to, but not including, 400.
    EXPECT_LT(sheet->height(), 400);
    EXPECT_GE(sheet->height(), 200);

    // finish(250) is expected to close the sheet and resolve the future with 250 inside the
    // optional.
    sheet->finish(250);
    ASSERT_TRUE(settle(future));
    ASSERT_TRUE(future.result().has_value());
    EXPECT_EQ(*future.result(), 250);
    EXPECT_TRUE(korvi::test::waitUntil([&contentWatch] { return contentWatch.isNull(); }))
        << "the sheet releases its content";
}

TEST_F(Dialogs, BottomSheetFollowsItsContentWhenAPartAppears)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *first = new QLabel(QStringLiteral("Choisir la dose"));
    first->setMinimumHeight(150);
    auto *more = new QLabel(QStringLiteral("Autre quantité"));
    more->setMinimumHeight(200);
    // Hidden at first so that showing it later grows the content while the sheet is already open.
    more->hide();
    column->addWidget(first);
    column->addWidget(more);
    auto *sheet = new BottomSheet(content, &window);
    QFuture<std::optional<int>> future = sheet->present<int>();
    ASSERT_TRUE(korvi::test::waitUntil([sheet] { return sheet->isVisible(); }));
    // The base from which the 200-pixel growth is measured.
    const int before = sheet->height();

    more->show();
    const QRect windowRect(window.mapToGlobal(QPoint(0, 0)), window.size());
    // The sheet resizes only after the layout change has been handled, so the test polls until it
    // is at least 200 taller and still ends on the window's bottom row.
    EXPECT_TRUE(korvi::test::waitUntil([&] {
        return sheet->height() >= before + 200 && sheet->geometry().bottom() == windowRect.bottom();
    })) << "taller, and still on the window's bottom edge";
    // Closing with no value and waiting for the future lets the close finish before the fixture's
    // window is destroyed.
    sheet->reject();
    ASSERT_TRUE(settle(future));
}

TEST_F(Dialogs, BottomSheetDismissedYieldsNothing)
{
    auto *sheet = new BottomSheet(new QLabel(QStringLiteral("Note")), &window);
    QFuture<std::optional<QString>> future = sheet->present<QString>();
    ASSERT_TRUE(korvi::test::waitUntil([sheet] { return sheet->isVisible(); }));
    // Escape sent to the sheet itself dismisses it, which resolves the future with an empty
    // optional.
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(settle(future));
    EXPECT_FALSE(future.result().has_value());
}

TEST_F(Dialogs, WithoutACompositorSheetsAndCardsAreCutToTheirRoundedShape)
{
    // The offscreen platform stands for an X11 desktop that may have no compositor.
    ASSERT_TRUE(ModalSurface::shapedByMask());
    auto *sheet = new BottomSheet(new QLabel(QStringLiteral("Note")), &window);
    QFuture<std::optional<int>> sheetResult = sheet->present<int>();
    // The mask comes once the sheet is shaped, so the wait covers both showing and masking.
    ASSERT_TRUE(korvi::test::waitUntil([sheet] { return sheet->isVisible() && !sheet->mask().isEmpty(); }));
    const QRect sheetRect = sheet->rect();
    EXPECT_FALSE(sheet->mask().contains(sheetRect.topLeft())) << "no square top corner";
    EXPECT_FALSE(sheet->mask().contains(sheetRect.topRight()));
    EXPECT_TRUE(sheet->mask().contains(sheetRect.bottomLeft())) << "square where it stands on the window's edge";
    EXPECT_TRUE(sheet->mask().contains(sheetRect.center()));
    sheet->reject();
    ASSERT_TRUE(settle(sheetResult));

    QFuture<bool> answer = ConfirmDialog::ask(&window, {.title = QStringLiteral("Fermer la caisse ?")});
    // The dialog is expected to be a child of the window as soon as ask() returns, so findChild
    // finds it without waiting.
    auto *dialog = window.findChild<ConfirmDialog *>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(korvi::test::waitUntil([dialog] { return dialog->isVisible() && !dialog->mask().isEmpty(); }));
    const QRect card = dialog->rect();
    // A dialog card rests on no edge, so all four corners are expected to be cut away, unlike the
    // sheet's bottom corners.
    for (const QPoint corner : {card.topLeft(), card.topRight(), card.bottomLeft(), card.bottomRight()})
        EXPECT_FALSE(dialog->mask().contains(corner));
    EXPECT_TRUE(dialog->mask().contains(card.center()));
    dialog->reject();
    ASSERT_TRUE(settle(answer));
}

TEST_F(Dialogs, ConfirmDialogAnswersYesOrNo)
{
    QFuture<bool> yes = ConfirmDialog::ask(&window, {.title = QStringLiteral("Supprimer « Riz » ?"),
                                                     .confirmLabel = QStringLiteral("Supprimer"),
                                                     .destructive = true});
    auto *dialog = window.findChild<ConfirmDialog *>();
    ASSERT_NE(dialog, nullptr);
    // A destructive question keeps the given confirm label, marks that button with kind "danger",
    // defaults the cancel label to "Annuler", and hides the message label when no message was
    // given.
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("Supprimer"));
    EXPECT_EQ(dialog->cancelButton()->text(), QStringLiteral("Annuler"));
    EXPECT_EQ(dialog->confirmButton()->property("kind").toString(), QStringLiteral("danger"));
    EXPECT_TRUE(dialog->messageLabel()->isHidden());
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(settle(yes));
    EXPECT_TRUE(yes.result());

    // The second dialog is opened only once the first is gone, so findChild cannot return the
    // answered one.
    ASSERT_TRUE(korvi::test::waitUntil([this] { return window.findChild<ConfirmDialog *>() == nullptr; }))
        << "the answered dialog goes away";
    QFuture<bool> no = ConfirmDialog::ask(&window, {.title = QStringLiteral("Fermer la caisse ?")});
    auto *second = window.findChild<ConfirmDialog *>();
    ASSERT_NE(second, nullptr);
    // Without a confirmLabel the button reads "Confirmer".
    EXPECT_EQ(second->confirmButton()->text(), QStringLiteral("Confirmer"));
    QTest::mouseClick(second->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(settle(no));
    EXPECT_FALSE(no.result());
}

TEST_F(Dialogs, TextInputDialogNeedsAnAcceptedText)
{
    QFuture<std::optional<QString>> future = TextInputDialog::ask(
        &window, {.title = QStringLiteral("Nouvelle catégorie"),
                  .placeholder = QStringLiteral("Nom"),
                  .check = [](const QString &text) {
                      // check returns an error text to refuse and an empty string to accept; here
                      // only "Boissons" is refused.
                      return text == QStringLiteral("Boissons") ? QStringLiteral("Cette catégorie existe déjà.")
                                                                : QString();
                  }});
    auto *dialog = window.findChild<TextInputDialog *>();
    ASSERT_NE(dialog, nullptr);
    // An empty field keeps confirm disabled even though check accepts the empty string.
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("Valider"));

    dialog->lineEdit()->setText(QStringLiteral("Boissons"));
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    EXPECT_EQ(dialog->errorLabel()->text(), QStringLiteral("Cette catégorie existe déjà."));

    // Surrounding spaces do not refuse the text, and the answer comes back trimmed to "Épicerie
    // fine".
    dialog->lineEdit()->setText(QStringLiteral("  Épicerie fine "));
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
    EXPECT_TRUE(dialog->errorLabel()->isHidden());
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(settle(future));
    ASSERT_TRUE(future.result().has_value());
    EXPECT_EQ(*future.result(), QStringLiteral("Épicerie fine"));
}

struct KeyAnswerCase
{
    const char *name;
    bool destructive;
    Qt::Key key;
    bool confirms;
};

class ConfirmKeys : public ::testing::TestWithParam<KeyAnswerCase>
{
};

TEST_P(ConfirmKeys, ReturnAndEscapeGiveTheExpectedAnswer)
{
    const KeyAnswerCase &c = GetParam();
    test::ensureTheme();
    QWidget window;
    // Key presses are checked in an active window, as the program's own window is.
    ASSERT_TRUE(test::showActive(&window, QSize(1280, 720)));
    QFuture<bool> answer = ConfirmDialog::ask(&window,
                                              {.title = QStringLiteral("Supprimer l'utilisateur ?"),
                                               .confirmLabel = QStringLiteral("Supprimer"),
                                               .destructive = c.destructive});
    auto *dialog = window.findChild<ConfirmDialog *>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(korvi::test::waitUntil([dialog] { return dialog->isVisible(); }));
    // Wherever the focus stands in the dialog, the key gives the same answer.
    for (QWidget *target : {static_cast<QWidget *>(dialog), static_cast<QWidget *>(dialog->confirmButton())}) {
        SCOPED_TRACE(target == dialog ? "on the dialog" : "on the confirm button");
        if (answer.isFinished())
            break;
        QTest::keyClick(target, c.key);
    }
    ASSERT_TRUE(korvi::test::waitUntil([&answer] { return answer.isFinished(); }, 2000)) << c.name;
    EXPECT_EQ(answer.result(), c.confirms) << c.name;
    // Closes the dialog or any other window left open before the local window is destroyed at the
    // end of the test.
    test::closeWindowsBut(&window);
}

// Destructive questions expect false even for Return and Enter, so no key alone confirms them;
// only the plain question takes Return as yes, and Escape is no in both.
INSTANTIATE_TEST_SUITE_P(Dialogs, ConfirmKeys,
                         ::testing::Values(KeyAnswerCase{"destructive, Return", true, Qt::Key_Return, false},
                                           KeyAnswerCase{"destructive, Enter", true, Qt::Key_Enter, false},
                                           KeyAnswerCase{"destructive, Escape", true, Qt::Key_Escape, false},
                                           KeyAnswerCase{"plain question, Return", false, Qt::Key_Return, true},
                                           KeyAnswerCase{"plain question, Escape", false, Qt::Key_Escape, false}),
                         [](const ::testing::TestParamInfo<KeyAnswerCase> &caseInfo) {
                             std::string name = caseInfo.param.name;
                             // Only letters and digits are kept for the test name: "destructive,
                             // Return" becomes "destructiveReturn".
                             std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
                             return name;
                         });

// A pushed page: its back arrow, a field with the focus, and what opens over it.
struct PageWithBack
{
    QWidget window;
    // Made without a parent; the constructor's layout calls put the field and bar inside the
    // window.
    QLineEdit *field = new QLineEdit;
    AppTopBar *top = new AppTopBar(QStringLiteral("Clients"));
    int backs = 0;

    PageWithBack()
    {
        auto *column = new QVBoxLayout(&window);
        column->addWidget(top);
        column->addWidget(field);
        column->addStretch(1);
        // Each back request adds one to backs, which the tests read to see that Escape reached the
        // page.
        top->setOnBack([this] { ++backs; });
    }
};

TEST(SurfaceFocus, ClosingASheetOrADialogGivesTheKeysBackToThePage)
{
    test::ensureTheme();
    PageWithBack page;
    ASSERT_TRUE(test::showActive(&page.window, QSize(1280, 720)));
    page.field->setFocus();

    // Checked after each surface closes: the page's window is active again, the focus is back on
    // the field, and Escape now reaches the page's back action instead of a surface.
    const auto escapeGoesBack = [&page](const char *after) {
        SCOPED_TRACE(after);
        ASSERT_TRUE(korvi::test::waitUntil([&page] { return QApplication::activeWindow() == &page.window; }, 2000))
            << "the page's window is active again";
        EXPECT_TRUE(korvi::test::waitUntil([&page] { return page.field->hasFocus(); }))
            << "the focus is back where it was";
        const int before = page.backs;
        QTest::keyClick(&page.window, Qt::Key_Escape);
        EXPECT_EQ(page.backs, before + 1) << "Escape goes back";
    };

    // The sheet is given the field as its parent, not the window; the page is still expected to
    // get the keys back.
    auto *sheet = new BottomSheet(new QLabel(QStringLiteral("Note")), page.field);
    QFuture<std::optional<int>> chosen = sheet->present<int>();
    ASSERT_TRUE(korvi::test::waitUntil([sheet] { return sheet->isVisible(); }));
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(korvi::test::waitUntil([&chosen] { return chosen.isFinished(); }));
    escapeGoesBack("a sheet dismissed with Escape");

    // A new sheet for the second round, since the first one has closed.
    sheet = new BottomSheet(new QLabel(QStringLiteral("Note")), page.field);
    chosen = sheet->present<int>();
    ASSERT_TRUE(korvi::test::waitUntil([sheet] { return sheet->isVisible(); }));
    // Finishing with a value is the second way to close, so focus return is checked for it
    // separately.
    sheet->finish(3);
    ASSERT_TRUE(korvi::test::waitUntil([&chosen] { return chosen.isFinished(); }));
    escapeGoesBack("a sheet finished with a value");

    QFuture<bool> answer = ConfirmDialog::ask(page.field, {.title = QStringLiteral("Fermer la caisse ?")});
    auto *dialog = page.window.findChild<ConfirmDialog *>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(korvi::test::waitUntil([dialog] { return dialog->isVisible(); }));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(korvi::test::waitUntil([&answer] { return answer.isFinished(); }));
    escapeGoesBack("a dialog answered");
}

TEST(SurfaceFocus, AFocusedWidgetGoneWithTheSheetLeavesTheFocusInThePage)
{
    test::ensureTheme();
    PageWithBack page;
    auto *row = new QPushButton(QStringLiteral("Rakoto"));
    page.window.layout()->addWidget(row);
    ASSERT_TRUE(test::showActive(&page.window, QSize(1280, 720)));
    row->setFocus();
    auto *sheet = new BottomSheet(new QLabel(QStringLiteral("Actions")), &page.window);
    QFuture<std::optional<int>> chosen = sheet->present<int>();
    ASSERT_TRUE(korvi::test::waitUntil([sheet] { return sheet->isVisible(); }));
    // The widget that held the focus is deleted while the sheet is open, so the focus cannot go
    // back to it; the page is still expected to hold it somewhere.
    delete row; // the list was rebuilt while the sheet was open
    sheet->reject();
    ASSERT_TRUE(korvi::test::waitUntil([&chosen] { return chosen.isFinished(); }));
    ASSERT_TRUE(korvi::test::waitUntil([&page] { return QApplication::activeWindow() == &page.window; }, 2000));
    ASSERT_TRUE(korvi::test::waitUntil([] { return QApplication::focusWidget() != nullptr; }));
    // Only the window holding the focus is checked, not which widget in it has the focus.
    EXPECT_EQ(QApplication::focusWidget()->window(), &page.window);
    QTest::keyClick(&page.window, Qt::Key_Escape);
    EXPECT_EQ(page.backs, 1);
}

TEST(SheetInWindow, ASheetTallerThanItsWindowScrollsInsideIt)
{
    test::ensureTheme();
    QWidget window;
    ASSERT_TRUE(test::showActive(&window, QSize(1280, 720)));
    // A form of many fields with its button at the end, as most sheets are built.
    auto *content = new QWidget;
    // Twenty fields of at least 44 pixels need over 880 pixels, more than the 720-high window, so
    // the sheet must scroll.
    auto *column = new QVBoxLayout(content);
    QList<QLineEdit *> fields;
    for (int i = 0; i < 20; ++i) {
        fields.append(new QLineEdit);
        fields.last()->setMinimumHeight(44);
        column->addWidget(fields.last());
    }
    auto *save = new QPushButton(QStringLiteral("Enregistrer"));
    column->addWidget(save);
    auto *sheet = new BottomSheet(content, &window);
    QFuture<std::optional<int>> future = sheet->present<int>();
    ASSERT_TRUE(korvi::test::waitUntil([sheet] { return sheet->isVisible(); }));
    const QRect windowRect(window.mapToGlobal(QPoint(0, 0)), window.size());
    // The sheet is expected to stay inside the window instead of growing past it, with its bottom
    // still on the window's bottom row.
    EXPECT_TRUE(korvi::test::waitUntil([&] { return windowRect.contains(sheet->geometry()); }))
        << "the sheet stays inside its window";
    EXPECT_EQ(sheet->geometry().bottom(), windowRect.bottom());

    // Reaching the last field and the button brings them into view.
    fields.last()->setFocus();
    // The focus passes through the last field before reaching the button, as tabbing down the form
    // would.
    save->setFocus();
    EXPECT_TRUE(korvi::test::waitUntil([&] {
        const QRect shown(save->mapToGlobal(QPoint(0, 0)), save->size());
        // The button must lie inside the sheet's rectangle and be wholly uncovered, its visible
        // region being its whole rect.
        return sheet->geometry().contains(shown) && save->visibleRegion().boundingRect() == save->rect();
    })) << "the button scrolled into view";
    test::grabForLooking(&window, QStringLiteral("sheet_taller_than_window"));
    sheet->reject();
    ASSERT_TRUE(korvi::test::waitUntil([&future] { return future.isFinished(); }));
}

} // namespace
} // namespace korvi::ui
