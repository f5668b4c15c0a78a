#pragma once

#include "core/loyalty/loyalty_tier.h"
#include "core/sale/cart.h"
#include "data/local/app_database.h"
#include "data/local/rows/cell.h"
#include "data/local/sql/sql_connection.h"
#include "data/repositories/customers/customers_repository.h"
#include "data/repositories/sales/sales_repository.h"
#include "data/repositories/settings/settings_repository.h"
#include "features/common/document_output_entry.h"
#include "support/recording_output.h"
#include "support/stock_screen_fixture.h"
#include "ui/bottom_sheet.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace korvi::test {

// Catches the links the screens hand to the desktop ("tel:"), so that nothing starts.
class OpenedLinks : public QObject
{
    Q_OBJECT

public:
    OpenedLinks() { QDesktopServices::setUrlHandler(QStringLiteral("tel"), this, "open"); }
    ~OpenedLinks() override { QDesktopServices::unsetUrlHandler(QStringLiteral("tel")); }
    QList<QUrl> links;

public slots:
    void open(const QUrl &url) { links.append(url); }
};

// The program's router over a real shop file at 1280 × 720, with a signed-in owner;
// documents shared go to `output`.
class CustomersFixture : public StockScreenFixture
{
protected:
    void SetUp() override
    {
        StockScreenFixture::SetUp();
        router().view()->resize(1280, 720);
        common::setDocumentOutputFactory(container(), [out = output](QWidget *) { return out; });
    }

    void TearDown() override
    {
        ui::test::closeWindowsBut(router().view());
        StockScreenFixture::TearDown();
    }

    data::Customer addCustomer(const QString &name, std::optional<QString> phone = std::nullopt)
    {
        return await(container().customersRepositoryProvider()->createCustomer(name, phone));
    }

    // A completed sale to `customerId` of `total` Ar, sold `daysAgo` days before the
    // container's clock; on credit with `paid` Ar down unless `method` says otherwise.
    data::Sale sellTo(const QString &customerId, qint64 total, qint64 daysAgo = 0, qint64 paid = 0,
                      const QString &method = QStringLiteral("credit"), std::optional<QDateTime> due = std::nullopt)
    {
        core::Cart cart(core::CartKind::service);
        cart = cart.addItem(QStringLiteral("svc"), QStringLiteral("Service"), total, 0, 1000, 0).withPaymentMethod(method);
        data::CreateSaleOptions options;
        options.customerId = customerId;
        if (method == QStringLiteral("credit")) {
            options.dueDate = due;
            if (paid > 0)
                options.downPayment = core::PaymentPart(QStringLiteral("cash"), paid);
        }
        const data::Sale sale = await(container().salesRepositoryProvider()->createSale(cart, user.id, std::nullopt, options));
        if (daysAgo != 0) {
            const qint64 soldAt = data::dateTimeToUnixSeconds(container().clockProvider()().addDays(-daysAgo));
            sql(QStringLiteral("UPDATE sales SET sold_at = ? WHERE id = ?"), {soldAt, sale.id});
        }
        return sale;
    }

    void sql(const QString &statement, const QVariantList &values = {})
    {
        await(container().appDatabaseProvider()->run(
            [statement, values](data::SqlConnection &c) { c.execute(statement, values); }));
    }

    void setTiers(const QList<core::LoyaltyTier> &tiers)
    {
        await(container().settingsRepositoryProvider()->initShop(QStringLiteral("Épicerie Soa")));
        sql(QStringLiteral("UPDATE settings SET loyalty_tiers = ?"), {core::encodeLoyaltyTiers(tiers)});
        // Screens already open (the dashboard behind) keep the settings value alive: wait for
        // it to hold the new row, as a shop that was set up long ago would.
        auto settings = container().settingsProvider();
        waitUntil([&] {
            const auto &value = settings->value();
            return value.hasValue() && value.value() && value.value()->loyaltyTiers == core::encodeLoyaltyTiers(tiers);
        });
    }

    qint64 paymentRows()
    {
        return await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
            return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM sale_payments")).toLongLong();
        }));
    }

    // The visible widget of type T named `name` in any window.
    template<class T>
    T *named(const QString &name, int timeoutMs = 3000)
    {
        T *found = nullptr;
        waitUntil(
            [&] {
                for (QWidget *top : QApplication::topLevelWidgets())
                    for (T *candidate : top->findChildren<T *>(name))
                        if (candidate->isVisible())
                            found = candidate;
                return found != nullptr;
            },
            timeoutMs);
        return found;
    }

    QString textOf(const QString &name)
    {
        QLabel *label = named<QLabel>(name);
        return label ? label->text() : QStringLiteral("(none)");
    }

    // The content of type T of the sheet open over the window, once shown.
    template<class T>
    T *sheet()
    {
        ui::BottomSheet *open = surface<ui::BottomSheet>();
        return open ? qobject_cast<T *>(open->content()) : nullptr;
    }

    bool sheetsClosed()
    {
        return waitUntil([] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (qobject_cast<ui::BottomSheet *>(top) && top->isVisible())
                    return false;
            return true;
        });
    }

    std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>();
};

} // namespace korvi::test
