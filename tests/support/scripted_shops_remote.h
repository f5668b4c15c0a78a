#pragma once

#include "data/shops/shops_exception.h"
#include "data/shops/shops_remote.h"

#include <QHash>
#include <QPromise>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>

namespace korvi::test {

// A shop registry that answers what the test scripted: `registry` as the listing, a
// failure per shop id for createShop, a failure for the listing, or a listing held
// until the test releases it. It records the shops it was asked to register.
class ScriptedShopsRemote final : public data::ShopsRemote
{
public:
    QList<data::RemoteShop> registry;
    QHash<QString, std::exception_ptr> createFailures;
    std::exception_ptr listFailure;
    bool holdListing = false;
    QStringList created;
    int listings = 0;

    QFuture<QList<data::RemoteShop>> listShops() override
    {
        ++listings;
        auto promise = std::make_shared<QPromise<QList<data::RemoteShop>>>();
        promise->start();
        QFuture<QList<data::RemoteShop>> future = promise->future();
        if (holdListing)
            m_held = promise;
        else
            settle(*promise);
        return future;
    }

    QFuture<data::RemoteShop> createShop(const QString &shopId, const QString &name) override
    {
        created.append(shopId);
        QPromise<data::RemoteShop> promise;
        promise.start();
        if (createFailures.contains(shopId))
            promise.setException(createFailures.value(shopId));
        else
            promise.addResult(data::RemoteShop{shopId, name, false});
        promise.finish();
        return promise.future();
    }

    // Answers the held listing with what is scripted now.
    void release()
    {
        if (m_held)
            settle(*m_held);
        m_held.reset();
    }

    static std::exception_ptr refusal()
    {
        return std::make_exception_ptr(data::ShopsException(QStringLiteral("shop already exists"), true));
    }
    static std::exception_ptr unheard()
    {
        return std::make_exception_ptr(data::ShopsException(QStringLiteral("network error: timed out"), false));
    }

private:
    void settle(QPromise<QList<data::RemoteShop>> &promise)
    {
        if (listFailure)
            promise.setException(listFailure);
        else
            promise.addResult(registry);
        promise.finish();
    }

    std::shared_ptr<QPromise<QList<data::RemoteShop>>> m_held;
};

} // namespace korvi::test
