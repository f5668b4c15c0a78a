// The promotion page on a real shop file: the photo, the message, the customer, the
// chat link, the saved copy, and a change of shop in the middle of an action.

#include "publicity_test_support.h"

#include "features/publicity/photo_preview.h"
#include "features/publicity/publicity_jpeg.h"
#include "features/publicity/publicity_screen.h"
#include "support/photo_test_images.h"
#include "support/stock_screen_fixture.h"
#include "support/web_query.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace korvi::publicity::test {
namespace {

using korvi::test::await;
using korvi::test::waitUntil;

// Each test starts with the scripted share installed and a prepared photo stored in share->picked.
// A click on the photo button therefore resolves at once to that path, unless the test first sets
// pickFails, chosenFile or holdPick.
class PublicityScreenTest : public korvi::test::StockScreenFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that container() exists. The share is set before any screen
        // is opened, so every PublicityScreen built in a test talks to this scripted share.
        StockScreenFixture::SetUp();
        setPublicityShare(container(), share);
        // Writes a 1200×900 PNG into the temporary directory and runs it through
        // preparePublicityPhoto. The photo the scripted pick returns is then a prepared file, not
        // the raw source.
        QFile file(photoSource());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(korvi::test::pictureBytes(1200, 900, "png"));
        file.close();
        share->picked = preparePublicityPhoto(photoSource(), m_dir.path(), QDateTime::currentDateTimeUtc());
    }

    void TearDown() override
    {
        // Windows other than the router's view, such as dialogs or snack bars a test left open,
        // are closed before the base fixture tears the container down.
        ui::test::closeWindowsBut(router().view());
        StockScreenFixture::TearDown();
    }

    // Always the same file inside m_dir, so SetUp writes it and preparePublicityPhoto reads the
    // same path.
    QString photoSource() const { return m_dir.filePath(QStringLiteral("arrivage.png")); }

    data::Customer addCustomer(const QString &name, std::optional<QString> phone)
    {
        return await(container().customersRepositoryProvider()->createCustomer(name, phone));
    }

    PublicityScreen *openScreen()
    {
        // The route may show the PublicityScreen inside a wrapper or as the screen itself, so a
        // child is looked for first and the current screen second. The result is nullptr when
        // neither matches, which each test checks with ASSERT_NE.
        router().push(QStringLiteral("/publicity"));
        auto *screen = router().currentScreen()->findChild<PublicityScreen *>();
        if (!screen)
            screen = qobject_cast<PublicityScreen *>(router().currentScreen());
        return screen;
    }

    // The customer line of that id, shown in the list.
    static QModelIndex line(PublicityScreen *screen, const QString &id)
    {
        // Searches keyRole from row 0 for exactly "publicity-client-" followed by the id, and
        // keeps at most one hit. The index is invalid when the customer is not in the list, for
        // instance while a search filters it out.
        QAbstractItemModel *model = screen->customerList()->model();
        const QModelIndexList found
            = model->match(model->index(0, 0), PublicityScreen::keyRole,
                           QString(QStringLiteral("publicity-client-") + id), 1, Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.first();
    }

    static QStringList listedNames(PublicityScreen *screen)
    {
        // Keeps only the text before the first newline of each row. That drops the status line a
        // row may carry, such as the missing-number notice, and leaves the names in the model's
        // order.
        QStringList names;
        QAbstractItemModel *model = screen->customerList()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names.append(model->index(row, 0).data().toString().section(QLatin1Char('\n'), 0, 0));
        return names;
    }

    static void clickLine(PublicityScreen *screen, const QModelIndex &index)
    {
        // This ASSERT only ends the helper, not the calling test, which goes on with no click
        // made.
        ASSERT_TRUE(index.isValid());
        QListView *list = screen->customerList();
        // Scrolling first makes visualRect's centre land inside the viewport. The real mouse click
        // then honours the item flags, so a disabled row cannot become selected.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }

    static void type(PublicityScreen *screen, const QString &message)
    {
        // Clears first, then types key by key, so the screen's handling of text edits runs as it
        // would for a user.
        screen->messageField()->clear();
        QTest::keyClicks(screen->messageField(), message);
    }

    // Held both by the fixture and by the screen through setPublicityShare. Tests change its
    // fields before the click that reads them.
    std::shared_ptr<ScriptedShare> share = std::make_shared<ScriptedShare>();

private:
    // Holds the source PNG and the prepared photo. QTemporaryDir deletes it with the fixture.
    QTemporaryDir m_dir;
};

TEST_F(PublicityScreenTest, APhotoAMessageAndACustomerOpenTheChatWithTheMessage)
{
    // One usable number, one customer with no phone and one with the two-digit number "12", which
    // the screen treats as unusable.
    const data::Customer rakoto = addCustomer(QStringLiteral("Rakoto"), QStringLiteral("034 12 345 67"));
    const data::Customer nophone = addCustomer(QStringLiteral("Sans Numéro"), std::nullopt);
    const data::Customer wrong = addCustomer(QStringLiteral("Rabe"), QStringLiteral("12"));
    PublicityScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // The list loads asynchronously, so the test waits for all three rows before looking at them.
    ASSERT_TRUE(waitUntil([&] { return screen->customerList()->model()->rowCount() == 3; }));
    // With no photo, customer or message yet, neither sharing nor saving is possible.
    EXPECT_FALSE(screen->shareButton()->isEnabled());
    EXPECT_FALSE(screen->savePhotoButton()->isEnabled());
    EXPECT_EQ(screen->photoButton()->text(), QStringLiteral("Choisir une photo"));

    // Customers without a usable number are listed and say so, but cannot be chosen.
    for (const data::Customer &customer : {nophone, wrong}) {
        const QModelIndex index = line(screen, customer.id);
        ASSERT_TRUE(index.isValid());
        // The row is shown but lacks ItemIsEnabled, so the click that follows must leave the
        // selection empty.
        EXPECT_FALSE(index.flags() & Qt::ItemIsEnabled) << customer.name.toStdString();
        clickLine(screen, index);
        EXPECT_EQ(screen->selectedCustomerId(), std::nullopt);
    }
    EXPECT_TRUE(line(screen, nophone.id)
                    .data()
                    .toString()
                    .endsWith(QStringLiteral("Numéro absent ou invalide : complète la fiche client.")));

    click(screen->photoButton());
    // Preparing the photo may finish after the click, so the test waits for the preview to hold a
    // picture.
    ASSERT_TRUE(waitUntil([&] { return screen->preview()->hasPicture(); }));
    EXPECT_EQ(screen->photoPath(), share->picked);
    EXPECT_EQ(screen->photoButton()->text(), QStringLiteral("Changer la photo"));
    EXPECT_TRUE(screen->savePhotoButton()->isEnabled());

    clickLine(screen, line(screen, rakoto.id));
    EXPECT_EQ(screen->selectedCustomerId(), rakoto.id);
    // Choosing a customer hides the list; "Changer de client" later brings it back.
    EXPECT_FALSE(screen->customerList()->isVisible());

    // A message of blanks is no message.
    type(screen, QStringLiteral("   "));
    EXPECT_FALSE(screen->shareButton()->isEnabled());
    // The outer spaces are trimmed from the text that goes into the link.
    type(screen, QStringLiteral("  Arrivage de riz : 2 500 Ar le kilo !  "));
    ASSERT_TRUE(screen->shareButton()->isEnabled());
    grab(QStringLiteral("publicity_ready"));

    // Must exist before the click, so the https link reaches its slot and no browser is started.
    CaughtLinks links;
    click(screen->shareButton());
    ASSERT_EQ(links.links.size(), 1);
    const QUrl link = links.links.first();
    EXPECT_EQ(link.scheme(), QStringLiteral("https"));
    EXPECT_EQ(link.host(), QStringLiteral("wa.me"));
    // The expected path shows how "034 12 345 67" is rewritten: spaces removed and the leading 0
    // replaced by 261.
    EXPECT_EQ(link.path(), QStringLiteral("/261341234567"));
    EXPECT_EQ(QUrlQuery(link).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              QStringLiteral("Arrivage de riz : 2 500 Ar le kilo !"));
    EXPECT_FALSE(screen->isBusy());

    // A "+" reaches a service that reads "+" as a space, as do "&", "#" and "=".
    type(screen, QStringLiteral("Promo 2+1 & #riz = 1+1"));
    click(screen->shareButton());
    ASSERT_EQ(links.links.size(), 2);
    // Read back with webQueryValue, not QUrlQuery. The literal text only comes back if the screen
    // percent-encodes "+", "&", "#" and "=" in the text value.
    EXPECT_EQ(korvi::test::webQueryValue(links.links.last(), QStringLiteral("text")).value_or(QString()).toStdString(),
              "Promo 2+1 & #riz = 1+1")
        << links.links.last().toEncoded().toStdString();

    // "Changer de client" brings the list back.
    click(screen->changeCustomerButton());
    EXPECT_EQ(screen->selectedCustomerId(), std::nullopt);
    EXPECT_TRUE(screen->customerList()->isVisible());
    EXPECT_FALSE(screen->shareButton()->isEnabled());
}

TEST_F(PublicityScreenTest, TheSearchMatchesNamesInAnyCaseAndPhonesAsTyped)
{
    addCustomer(QStringLiteral("Rakoto Jean"), QStringLiteral("034 12 345 67"));
    addCustomer(QStringLiteral("Rasoa"), QStringLiteral("032 11 222 33"));
    addCustomer(QStringLiteral("Hery"), std::nullopt);
    PublicityScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->customerList()->model()->rowCount() == 3; }));
    // Rows are sorted by name: "Hery" comes first although it was added last.
    EXPECT_EQ(listedNames(screen), (QStringList{"Hery", "Rakoto Jean", "Rasoa"}));
    grab(QStringLiteral("publicity_list"));

    // "RAK" shows that names match in any case, and "ra" that a prefix matches two customers. "032
    // 11" matches the phone as stored, with its space, while "03211" matches nothing. An empty
    // query lists everyone again.
    const struct
    {
        const char *query;
        QStringList names;
    } cases[] = {{"RAK", {"Rakoto Jean"}},
                 {"ra", {"Rakoto Jean", "Rasoa"}},
                 {"032 11", {"Rasoa"}},
                 {"03211", {}},
                 {"", {"Hery", "Rakoto Jean", "Rasoa"}}};
    for (const auto &c : cases) {
        screen->searchField()->setText(QString::fromUtf8(c.query));
        EXPECT_EQ(listedNames(screen), c.names) << c.query;
        // The notice appears only when no row is left, and is empty otherwise.
        EXPECT_EQ(screen->listStateText(),
                  c.names.isEmpty() ? QStringLiteral("Aucun client correspondant. Ajoute les coordonnées dans Clients.")
                                    : QString())
            << c.query;
    }
}

TEST_F(PublicityScreenTest, SavingThePhotoSaysWhereAndACancelOrAFailureChangesNothing)
{
    PublicityScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    click(screen->photoButton());
    ASSERT_TRUE(waitUntil([&] { return screen->photoPath().has_value(); }));
    const std::optional<QString> photo = screen->photoPath();

    // The path the scripted save dialog reports; the snack bar must quote it after "Enregistré :
    // ".
    share->savedTo = QStringLiteral("/home/patron/Images/publicite-korvi.jpg");
    click(screen->savePhotoButton());
    EXPECT_EQ(snack(), QStringLiteral("Enregistré : /home/patron/Images/publicite-korvi.jpg"));
    // One request, pairing the current photo path with the dialog title, with " | " between them.
    EXPECT_EQ(share->saveRequests, QStringList{*photo + QStringLiteral(" | Enregistrer la photo")});
    // Closes leftover windows and deletes the current snack bar, so the next snack() read cannot
    // see this message again.
    ui::test::closeWindowsBut(router().view());
    if (auto *bar = ui::SnackBar::current(router().view()))
        delete bar;

    // Cancelled: no message.
    share->savedTo.reset();
    click(screen->savePhotoButton());
    EXPECT_EQ(snack(600), QString());
    EXPECT_FALSE(screen->isBusy());

    // A picture that cannot be read: the message, and the photo in place stays.
    share->pickFails = true;
    click(screen->photoButton());
    EXPECT_EQ(snack(), QStringLiteral("Impossible de lire cette photo. Choisis une autre image."));
    EXPECT_EQ(screen->photoPath(), photo);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(screen->photoButton()->isEnabled());
}

// A chosen file the program cannot use says why, as the other pickers of pictures do;
// the photo in place stays and no prepared file is left behind.
TEST_F(PublicityScreenTest, APhotoTooLargeCutShortOrNoPictureIsRefusedWithItsReason)
{
    PublicityScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    click(screen->photoButton());
    ASSERT_TRUE(waitUntil([&] { return screen->photoPath().has_value(); }));
    const std::optional<QString> photo = screen->photoPath();

    // With chosenFile set, each pick runs the real NativePublicityShare::prepare into the prepared
    // folder, so refusals come from real preparation.
    QTemporaryDir chosen;
    QTemporaryDir prepared;
    share->preparedFolder = prepared.path();
    for (const auto &c : korvi::test::unusablePictures()) {
        QFile file(chosen.filePath(c.fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        share->chosenFile = file.fileName();
        // Removes the previous case's snack bar, so each case reads its own message.
        if (auto *bar = ui::SnackBar::current(router().view()))
            delete bar;
        click(screen->photoButton());
        // Images with too many pixels get their own message; every other unusable file gets the
        // damaged-or-incomplete one.
        EXPECT_EQ(snack(),
                  c.tooLarge ? QStringLiteral(
                      "Cette image a trop de pixels pour être ouverte. Choisissez une image plus petite.")
                             : QStringLiteral("Cette image est abîmée ou incomplète. Choisissez une autre image."))
            << c.fileName.toStdString();
        EXPECT_TRUE(waitUntil([&] { return !screen->isBusy(); }));
        EXPECT_EQ(screen->photoPath(), photo) << c.fileName.toStdString();
        // A refused file must leave nothing in the prepared folder.
        EXPECT_EQ(QDir(prepared.path()).entryList(QDir::Files), QStringList()) << c.fileName.toStdString();
    }
    // Sized to the smallest window before the screenshot.
    router().view()->resize(1280, 720);
    grab(QStringLiteral("publicity_photo_refused"));
}

TEST_F(PublicityScreenTest, AShopSwitchDuringThePickEmptiesTheFormAndTheLatePhotoIsIgnored)
{
    const data::Customer rakoto = addCustomer(QStringLiteral("Rakoto"), QStringLiteral("034 12 345 67"));
    PublicityScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Fills every part of the form (customer, message and search text) so the switch has something
    // to empty.
    ASSERT_TRUE(waitUntil([&] { return line(screen, rakoto.id).isValid(); }));
    clickLine(screen, line(screen, rakoto.id));
    type(screen, QStringLiteral("Promo"));
    screen->searchField()->setText(QStringLiteral("x"));

    // pickPhoto will hand back the future of a started QPromise kept in heldPick. The pick stays
    // pending until the test finishes that promise.
    share->holdPick = true;
    click(screen->photoButton());
    // While the pick is pending, the screen is busy and locks the message and the share button.
    ASSERT_TRUE(screen->isBusy());
    EXPECT_FALSE(screen->messageField()->isEnabled());
    EXPECT_FALSE(screen->shareButton()->isEnabled());

    // The switch signs shop a's user out, so the sign-in may replace the page at any
    // moment: the screen is only looked at while it still stands.
    const QPointer<PublicityScreen> alive(screen);
    // Switches to shop "b" while the pick is still pending.
    activate(QStringLiteral("b"));
    EXPECT_FALSE(container().authControllerProvider().state().isSignedIn());
    if (alive) {
        EXPECT_FALSE(alive->isBusy());
        EXPECT_EQ(alive->selectedCustomerId(), std::nullopt);
        EXPECT_TRUE(alive->messageField()->toPlainText().isEmpty());
        EXPECT_TRUE(alive->searchField()->text().isEmpty());
    }

    // The held pick now completes with a valid photo, after the shop has changed.
    share->heldPick->addResult(share->picked);
    share->heldPick->finish();
    // Gives the continuation of the held future time to run.
    QTest::qWait(50);
    if (alive) {
        // The late photo must be dropped and the controls freed, so the emptied form stays empty.
        EXPECT_EQ(alive->photoPath(), std::nullopt);
        EXPECT_FALSE(alive->isBusy());
        EXPECT_TRUE(alive->photoButton()->isEnabled());
        EXPECT_TRUE(alive->messageField()->isEnabled());
    }
}

TEST_F(PublicityScreenTest, AtTheSmallestWindowTheMainButtonIsInSightWithoutScrolling)
{
    // 1280×720 is the smallest window. Six customers make the list long enough to push the form
    // down.
    router().view()->resize(1280, 720);
    for (int i = 0; i < 6; ++i)
        addCustomer(QStringLiteral("Client %1").arg(i + 1), QStringLiteral("034 12 345 %1").arg(60 + i));
    PublicityScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->customerList()->model()->rowCount() == 6; }));
    QPushButton *button = screen->shareButton();
    // processEvents applies pending layout. A visibleRegion equal to rect means no ancestor clips
    // any part of the button. The button's rectangle mapped into the window must also lie inside
    // the window.
    const auto expectInSight = [&](const char *when) {
        QCoreApplication::processEvents();
        ASSERT_TRUE(button->isVisible()) << when;
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << when;
        const QRect inWindow(button->mapTo(router().view(), QPoint()), button->size());
        EXPECT_TRUE(router().view()->rect().contains(inWindow)) << when;
    };
    expectInSight("on opening");
    grab(QStringLiteral("publicity_1280_open"));

    // The photo and the chosen customer make the form longer still.
    click(screen->photoButton());
    ASSERT_TRUE(waitUntil([&] { return screen->preview()->hasPicture(); }));
    expectInSight("with the photo and the customer list");
    // The first row is chosen; every customer here has a usable number.
    clickLine(screen, screen->customerList()->model()->index(0, 0));
    ASSERT_TRUE(screen->selectedCustomerId().has_value());
    type(screen, QStringLiteral("Arrivage de riz : 2 500 Ar le kilo !"));
    expectInSight("with the photo and the customer chosen");
    grab(QStringLiteral("publicity_1280_ready"));
}

TEST_F(PublicityScreenTest, ACashierSeesOnlyThatThePageIsTheAdministrators)
{
    // The router keeps cashiers away from the page; the page keeps its own guard.
    const data::User cashier = await(container().usersRepositoryProvider()->createUser(
        QStringLiteral("Caissier"), QStringLiteral("5678"), QStringLiteral("cashier")));
    // The cashier is signed in before the screen is built directly, without the router, so only
    // the screen's own guard decides what is shown.
    container().authControllerProvider().setUser(cashier);
    PublicityScreen screen(container(), router());
    screen.resize(880, 640);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_TRUE(screen.lockedView()->isVisible());
    EXPECT_FALSE(screen.photoButton()->isVisible());
    auto *text = screen.findChild<QLabel *>(QStringLiteral("publicity-locked-text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("La publicité est réservée à l'administrateur."));
    ui::test::grabForLooking(&screen, QStringLiteral("publicity_cashier"));

    // Back to the administrator: the form.
    container().authControllerProvider().setUser(user);
    // After setUser switches back to the fixture's user, the same screen shows the form without
    // being rebuilt.
    EXPECT_FALSE(screen.lockedView()->isVisible());
    EXPECT_TRUE(screen.photoButton()->isVisible());
}

} // namespace
} // namespace korvi::publicity::test
