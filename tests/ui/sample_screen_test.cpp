/*
 * Assembles kit widgets into full screens, a sign-in frame, a confirm dialog and a bottom sheet,
 * and saves their images for a person to look at. Each case shows the screen, waits for it to be
 * exposed, grabs it and checks only a few sizes and background pixels. The helpers above the cases
 * build a catalogue page from product cards and the empty, error and loading states.
 */
#include "ui/amount_text.h"
#include "ui/app_banner.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/auth_field.h"
#include "ui/auth_label.h"
#include "ui/banner_header.h"
#include "ui/banner_stack.h"
#include "ui/bottom_sheet.h"
#include "ui/confirm_dialog.h"
#include "ui/desktop_auth_frame.h"
#include "ui/desktop_page.h"
#include "ui/empty_state.h"
#include "ui/error_state.h"
#include "ui/loading_state.h"
#include "ui/product_thumb.h"
#include "ui/snack_bar.h"
#include "support/ui_test_support.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace korvi::ui {
namespace {

// A card holding a thumbnail, the product's name and its price.
QWidget *productCard(const QString &emoji, const QString &name, qint64 price)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // No photo path, so the emoji shows, or the placeholder when the emoji is empty; no width is
    // given, so the thumb follows the card's width.
    column->addWidget(new ProductThumb(QString(), emoji, 84, std::nullopt, 14));
    auto *title = new QLabel(name);
    AppText::po(700, 14).applyTo(title);
    column->addWidget(title);
    column->addWidget(new AmountText(price, 20, 12, colors::brandViolet));
    return new AppCard(body, 12, colors::white, 18);
}

QWidget *sampleContent()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 120, 24, 24);
    column->setSpacing(16);
    auto *bar = new AppTopBar(QStringLiteral("Catalogue de l'épicerie"), QStringLiteral("Prix en Ariary · à jour"));
    bar->setOnBack([] {});
    auto *add = new QPushButton(QStringLiteral("Nouveau produit"));
    // The button-kind property selects the themed primary button look.
    add->setProperty(buttonKind::property, QString::fromLatin1(buttonKind::primary));
    bar->setTrailing(add);
    column->addWidget(bar);

    auto *products = new QHBoxLayout;
    products->setSpacing(14);
    products->addWidget(productCard(QStringLiteral("🍚"), QStringLiteral("Riz makalioka"), 3200));
    products->addWidget(productCard(QStringLiteral("🥤"), QStringLiteral("Limonade Bonbon anglais"), 12500));
    // No emoji and a negative price, so the placeholder and the minus sign both appear in the
    // picture.
    products->addWidget(productCard(QString(), QStringLiteral("Savon"), -1500));
    column->addLayout(products);

    auto *states = new QHBoxLayout;
    states->addWidget(new AppCard(new EmptyState(icons::box, QStringLiteral("Inventaire"),
                                                 QStringLiteral("Aucun produit à inventorier."))));
    // The empty callback stands for a retry action that does nothing here.
    states->addWidget(new AppCard(new ErrorState([] {})));
    states->addWidget(new AppCard(new LoadingState));
    column->addLayout(states);
    // The stretch keeps the rows at the top as the screen grows taller.
    column->addStretch(1);
    return content;
}

// The kit put together as a screen, for a person to look at (KORVI_UI_GRAB_DIR).
TEST(SampleScreen, GrabsTheKitTogether)
{
    test::ensureTheme();
    // Designated initializers set only the header options this screen needs.
    auto *header = new BannerHeader({.title = QStringLiteral("Épicerie Rasoa"),
                                     .subtitle = QStringLiteral("Lundi 6 janvier · caisse ouverte"),
                                     .large = true,
                                     .badge = true,
                                     .initials = QStringLiteral("RA")});
    auto *headerArea = new QWidget;
    auto *headerColumn = new QVBoxLayout(headerArea);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->addWidget(header);
    headerColumn->addStretch(1);
    // The banner's header area and the catalogue content go into one banner stack.
    auto *screen = new BannerStack(new AppBanner(196, 90, headerArea), sampleContent());

    // The page caps the screen at 880 px and centres it: at 1100 px that leaves 110 px of page
    // background on each side, so x = 5 is background.
    DesktopPage page(screen);
    page.resize(1100, 820);
    page.show();
    // The page must be exposed before the snack bar is placed over it and the image grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // The snack bar is shown first, so the grab includes it.
    SnackBar::showMessage(&page, QStringLiteral("Vente mise en attente (n°12)"));
    const QImage image = page.grab().toImage();
    EXPECT_EQ(image.size(), QSize(1100, 820));
    EXPECT_EQ(image.pixelColor(5, 400), colors::pageBackground);
    test::keepForLooking(image, QStringLiteral("sample-screen"));
}

TEST(SampleScreen, GrabsTheSignInFrameAndADialog)
{
    test::ensureTheme();
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(36, 40, 36, 36);
    auto *title = new QLabel(QStringLiteral("Bienvenue"));
    AppText::screenTitle().applyTo(title);
    column->addWidget(title);
    column->addSpacing(20);
    column->addWidget(new AuthLabel(QStringLiteral("Adresse e-mail")));
    // The field for the address and the PIN field take different numbers at construction (0 here,
    // 6 below).
    auto *email = new AuthField(0);
    email->lineEdit()->setText(QStringLiteral("rasoa@exemple.mg"));
    column->addWidget(email);
    column->addSpacing(14);
    column->addWidget(new AuthLabel(QStringLiteral("Code PIN")));
    auto *pin = new AuthField(6);
    pin->setObscured(true);
    pin->lineEdit()->setText(QStringLiteral("1234"));
    // This validator refuses any PIN; validate() runs it at once, so the grab shows the field's
    // error state.
    pin->setValidator([](const QString &) { return QStringLiteral("Code incorrect, réessayez."); });
    pin->validate();
    column->addWidget(pin);
    column->addStretch(1);
    auto *go = new QPushButton(QStringLiteral("Se connecter"));
    go->setProperty(buttonKind::property, QString::fromLatin1(buttonKind::primary));
    column->addWidget(go);

    DesktopAuthFrame frame(form, 460, 680);
    frame.resize(1280, 800);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QImage image = frame.grab().toImage();
    // At 1280 px the frame has room for its brand pane beside the form.
    EXPECT_TRUE(frame.brandPaneShown());
    test::keepForLooking(image, QStringLiteral("sign-in-frame"));

    (void)ConfirmDialog::ask(&frame, {.title = QStringLiteral("Supprimer « Riz makalioka » ?"),
                                      .message = QStringLiteral("Le produit ne sera plus proposé à la caisse."),
                                      .confirmLabel = QStringLiteral("Supprimer"),
                                      .destructive = true});
    // The dialog is a child of the frame, so it can be found there and grabbed while it is open.
    auto *dialog = frame.findChild<ConfirmDialog *>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    test::keepForLooking(dialog->grab().toImage(), QStringLiteral("confirm-dialog"));
    // Rejecting closes the dialog before the frame goes out of scope.
    dialog->reject();
}

TEST(SampleScreen, GrabsABottomSheet)
{
    test::ensureTheme();
    QWidget window;
    window.resize(1100, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *content = new QWidget;
    auto *sheetColumn = new QVBoxLayout(content);
    sheetColumn->setContentsMargins(0, 0, 0, 0);
    auto *sheetTitle = new QLabel(QStringLiteral("Choisir la dose pour « Huile »"));
    AppText::po(800, 18).applyTo(sheetTitle);
    sheetColumn->addWidget(sheetTitle);
    sheetColumn->addWidget(new AuthField(0));
    auto *sheet = new BottomSheet(content, &window);
    (void)sheet->present<int>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    // In a 1100 px window the sheet is 640 px wide.
    EXPECT_EQ(sheet->width(), 640);
    test::keepForLooking(sheet->grab().toImage(), QStringLiteral("bottom-sheet"));
    // Rejecting closes the sheet before the window goes out of scope.
    sheet->reject();
}

} // namespace
} // namespace korvi::ui
