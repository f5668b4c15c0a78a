#pragma once

#include "features/common/document_output_entry.h"
#include "features/settings/desktop_settings_screen.h"
#include "features/settings/file_choice.h"
#include "features/settings/settings_row.h"
#include "support/recording_output.h"
#include "support/stock_screen_fixture.h"
#include "ui/text_input_dialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace korvi::test {

// The program's router on a real shop file ("Boutique A", clock on 15 June 2024 at
// 10:30) with its settings row, signed in as the administrator, for the settings page.
// The save dialog answers with `output`, the open dialog with `openPath`.
class SettingsScreenFixture : public StockScreenFixture
{
protected:
    void SetUp() override
    {
        StockScreenFixture::SetUp();
        await(container().settingsRepositoryProvider()->initShop(QStringLiteral("Boutique A")));
        output = std::make_shared<RecordingOutput>();
        common::setDocumentOutputFactory(container(), [out = output](QWidget *) { return out; });
        settings::setOpenFileChooser(container(), [this](QWidget *, const QString &title, const QString &) {
            openTitles.append(title);
            return openPath;
        });
    }

    void TearDown() override
    {
        ui::test::closeWindowsBut(router().view());
        StockScreenFixture::TearDown();
    }

    // The settings page, once it shows the shop's row.
    settings::DesktopSettingsScreen *openSettings()
    {
        router().go(QStringLiteral("/settings"));
        auto *screen = qobject_cast<settings::DesktopSettingsScreen *>(router().currentScreen());
        if (screen)
            waitUntil([&] { return screen->row(QStringLiteral("settings-shop-name"))->isVisible(); });
        return screen;
    }

    bool screenBusy()
    {
        auto *screen = qobject_cast<settings::DesktopSettingsScreen *>(router().currentScreen());
        return screen && screen->isBusy();
    }

    settings::SettingsRow *rowOf(const QString &key)
    {
        auto *screen = qobject_cast<settings::DesktopSettingsScreen *>(router().currentScreen());
        return screen ? screen->row(key) : nullptr;
    }

    void tap(const QString &key)
    {
        settings::SettingsRow *row = rowOf(key);
        ASSERT_NE(row, nullptr) << key.toStdString();
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
    }

    // Types `text` in the open settings dialog, then presses Enter or "Annuler".
    void answer(const QString &text, bool save = true)
    {
        auto *dialog = surface<ui::TextInputDialog>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(waitUntil([&] { return dialog->lineEdit()->hasFocus(); }));
        dialog->lineEdit()->selectAll();
        dialog->lineEdit()->del();
        ui::test::typeText(dialog->lineEdit(), text);
        if (save)
            QTest::keyClick(dialog->lineEdit(), Qt::Key_Return);
        else
            click(dialog->cancelButton());
        noneOpen<ui::TextInputDialog>();
    }

    // Answers the confirmation open over the window; gives its message.
    QString confirm(bool yes = true)
    {
        auto *dialog = surface<ui::ConfirmDialog>();
        if (!dialog)
            return {};
        const QString message = dialog->messageLabel()->text();
        click(yes ? dialog->confirmButton() : dialog->cancelButton());
        noneOpen<ui::ConfirmDialog>();
        return message;
    }

    template<class T>
    void noneOpen()
    {
        waitUntil([] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (qobject_cast<T *>(top) && top->isVisible())
                    return false;
            }
            return true;
        });
    }

    data::Setting setting() { return *await(container().settingsRepositoryProvider()->get()); }

    // Waits until the current settings row satisfies `check`.
    template<class F>
    bool settingBecomes(F check)
    {
        return waitUntil([&] { return check(setting()); });
    }

    void look(const QString &name)
    {
        router().view()->resize(1280, 720);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        grab(name);
    }

    std::shared_ptr<RecordingOutput> output;
    std::optional<QString> openPath;
    QStringList openTitles;
    QTemporaryDir files;
};

} // namespace korvi::test
