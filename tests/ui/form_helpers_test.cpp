#include "ui/auth_field.h"
#include "ui/first_field_focus.h"
#include "ui/required_fields.h"
#include "ui/snack_bar.h"
#include "support/ui_test_support.h"

#include "support/temp_env.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

namespace korvi::ui {
namespace {

class FormHelpers : public ::testing::Test
{
protected:
    void SetUp() override { test::ensureTheme(); }
};

TEST_F(FormHelpers, ConfirmButtonFollowsEveryKindOfRequiredField)
{
    QWidget form;
    auto *confirm = new QPushButton(QStringLiteral("Enregistrer"), &form);
    auto *name = new QLineEdit(&form);
    auto *note = new QPlainTextEdit(&form);
    auto *category = new QComboBox(&form);
    auto *pin = new AuthField(6, &form);
    category->addItems({QStringLiteral("Boissons"), QStringLiteral("Épicerie")});
    category->setCurrentIndex(-1);

    enableWhenFilled(confirm, {name, note, category, pin});
    EXPECT_FALSE(confirm->isEnabled());

    name->setText(QStringLiteral("   "));
    note->setPlainText(QStringLiteral("Livré le matin"));
    category->setCurrentIndex(1);
    pin->lineEdit()->setText(QStringLiteral("1234"));
    EXPECT_FALSE(confirm->isEnabled()) << "a blank name is not a name";

    name->setText(QStringLiteral("Riz rouge"));
    EXPECT_TRUE(confirm->isEnabled());

    note->clear();
    EXPECT_FALSE(confirm->isEnabled());
    note->setPlainText(QStringLiteral("x"));
    category->setCurrentIndex(-1);
    EXPECT_FALSE(confirm->isEnabled());
    category->setCurrentIndex(0);
    EXPECT_TRUE(confirm->isEnabled());
}

TEST_F(FormHelpers, ConditionsBusyFlagAndRemovedFields)
{
    QWidget form;
    auto *confirm = new QPushButton(&form);
    auto *amount = new QLineEdit(&form);
    auto *reference = new QLineEdit(&form);
    RequiredFields *gate = enableWhenFilled(confirm, {amount, reference});
    gate->addCondition([amount] { return amount->text().toLongLong() > 0; });

    amount->setText(QStringLiteral("0"));
    reference->setText(QStringLiteral("CHQ-12"));
    EXPECT_FALSE(confirm->isEnabled());
    amount->setText(QStringLiteral("5000"));
    EXPECT_TRUE(confirm->isEnabled());

    gate->setBusy(true);
    EXPECT_FALSE(confirm->isEnabled());
    amount->setText(QStringLiteral("6000"));
    EXPECT_FALSE(confirm->isEnabled()) << "edits while busy keep it disabled";
    gate->setBusy(false);
    EXPECT_TRUE(confirm->isEnabled());

    reference->clear();
    EXPECT_FALSE(confirm->isEnabled());
    delete reference; // a field taken off the form no longer holds it back
    EXPECT_TRUE(korvi::test::waitUntil([confirm] { return confirm->isEnabled(); }, 1000));

    QSlider slider;
    EXPECT_THROW(gate->addField(&slider), std::invalid_argument);
}

TEST_F(FormHelpers, SnackBarShowsOneMessageAtTheBottom)
{
    QWidget window;
    window.resize(1000, 700);
    window.show();
    SnackBar *bar = SnackBar::showMessage(&window, QStringLiteral("Vente mise en attente (n°3)"), 200);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->message(), QStringLiteral("Vente mise en attente (n°3)"));
    EXPECT_EQ(bar->geometry().bottom(), 700 - 24 - 1);
    EXPECT_EQ(bar->geometry().center().x(), 499);
    EXPECT_LE(bar->width(), 560);

    auto *inner = new QWidget(&window);
    SnackBar *again = SnackBar::showMessage(inner, QStringLiteral("Une erreur est survenue"), 200);
    EXPECT_EQ(again, bar) << "one message at a time per window";
    EXPECT_EQ(SnackBar::current(&window)->message(), QStringLiteral("Une erreur est survenue"));

    window.resize(800, 500);
    EXPECT_EQ(bar->geometry().bottom(), 500 - 24 - 1);

    EXPECT_TRUE(korvi::test::waitUntil([&window] { return SnackBar::current(&window) == nullptr; }, 2000));
}

TEST_F(FormHelpers, AFormOpensWithTheFocusInItsFirstField)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    // Made first, placed last: the place on screen decides, not the order of making.
    auto *early = new QLineEdit;
    auto *back = new QPushButton(QStringLiteral("Retour"));
    auto *shown = new QLineEdit(QStringLiteral("Stock actuel"));
    shown->setReadOnly(true);
    auto *hidden = new QLineEdit;
    hidden->hide();
    auto *disabled = new QLineEdit;
    disabled->setEnabled(false);
    auto *counted = new QLineEdit(QStringLiteral("0"));
    auto *note = new QPlainTextEdit;
    for (QWidget *widget : std::initializer_list<QWidget *>{back, shown, hidden, disabled, counted, note})
        column->addWidget(widget);
    column->addWidget(early);
    new FirstFieldFocus(&window);
    EXPECT_EQ(FirstFieldFocus::firstField(&window), counted);

    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(korvi::test::waitUntil([counted] { return counted->hasFocus(); }));
    EXPECT_EQ(counted->cursorPosition(), 1) << "nothing prefilled is lost to a key typed";

    // Shown again with the focus already in a field: it stays there.
    note->setFocus();
    window.hide();
    window.show();
    QApplication::setActiveWindow(&window);
    QTest::qWait(50);
    EXPECT_TRUE(note->hasFocus());
}

TEST_F(FormHelpers, SnackBarStaysAtTheBottomAboveAFixedButton)
{
    QWidget window;
    window.resize(1000, 700);
    window.show();
    SnackBar *bar = SnackBar::showMessage(&window, QStringLiteral("🎉 Première vente du jour ! Bonne journée !"), 2000);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry().bottom(), 700 - 24 - 1);

    // A page that arrives after the message, with its main button at the bottom.
    auto *newSale = new QPushButton(QStringLiteral("Nouvelle vente"), &window);
    newSale->setGeometry(300, 620, 400, 54);
    newSale->show();
    ASSERT_TRUE(korvi::test::waitUntil([&] { return bar->geometry().bottom() < 620; }, 1000))
        << "the message rises above the button";
    EXPECT_FALSE(bar->geometry().intersects(newSale->geometry()));
    EXPECT_GT(bar->geometry().top(), 700 / 2) << "still at the bottom, not over the page's title";

    newSale->hide();
    EXPECT_TRUE(korvi::test::waitUntil([&] { return bar->geometry().bottom() == 700 - 24 - 1; }, 1000));
    delete bar;
}

TEST_F(FormHelpers, SnackBarStaysAtTheBottomOverAScrollingListOfButtons)
{
    // A settings-like page: a title, then rows that are buttons, down to the bottom.
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(QStringLiteral("Paramètres"));
    column->addWidget(title);
    auto *rows = new QWidget;
    auto *list = new QVBoxLayout(rows);
    for (int i = 0; i < 30; ++i)
        list->addWidget(new QPushButton(QStringLiteral("Réglage %1").arg(i)));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);
    ASSERT_TRUE(test::showActive(&window, QSize(1280, 720)));

    SnackBar *bar = SnackBar::showMessage(scroll->widget(), QStringLiteral("Paramètres enregistrés"), 2000);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry().bottom(), 720 - 24 - 1);
    EXPECT_FALSE(bar->geometry().intersects(title->geometry()));
    delete bar;
}

} // namespace
} // namespace korvi::ui
