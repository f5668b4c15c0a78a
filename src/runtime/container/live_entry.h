#pragma once

#include "runtime/container/scope_follower.h"
#include "core/live/live_source.h"

#include <functional>
#include <memory>

namespace korvi::app {

// A live value of the active shop: the live query `make` builds on the shop's scope,
// followed across shop switches. On a switch it lets go of the old shop's query and
// builds the query again on the new shop, keeping the previous value until the new
// query gives its first one, so a holder never sees it fall back to loading and never
// needs to take it again. It never ends: only cancel() stops it.
template<class T>
class LiveEntry final : public core::LiveSource<T>, public internal::ScopeFollower
{
public:
    using Make = std::function<std::shared_ptr<core::LiveSource<T>>(ShopScope &)>;

    LiveEntry(Make make, ShopScope &scope)
        : m_make(std::move(make))
    {
        enterScope(scope);
    }
    ~LiveEntry() override { leaveScope(); }

    void leaveScope() override
    {
        if (!m_inner)
            return;
        QObject::disconnect(m_inner.get(), nullptr, this, nullptr);
        const std::shared_ptr<core::LiveSource<T>> inner = std::move(m_inner);
        m_inner.reset();
        inner->cancel();
    }

    void enterScope(ShopScope &scope) override
    {
        leaveScope();
        if (!this->isActive())
            return;
        try {
            m_inner = m_make(scope);
        } catch (...) {
            this->publishError(std::current_exception());
            return;
        }
        QObject::connect(m_inner.get(), &core::LiveSourceBase::changed, this, [this] { this->publish(m_inner->value()); });
        this->publish(m_inner->value());
    }

protected:
    QFuture<void> onCancel() override
    {
        leaveScope();
        return core::LiveSourceBase::onCancel();
    }

private:
    Make m_make;
    std::shared_ptr<core::LiveSource<T>> m_inner;
};

// A live value computed from another by `map`, which sees the source's whole state
// (loading, value or error) and always yields a value: the result has a value at once,
// even while the source is loading.
template<class R, class T>
class MappedLiveSource final : public core::LiveSource<R>
{
public:
    using Map = std::function<R(const core::AsyncValue<T> &)>;

    MappedLiveSource(std::shared_ptr<core::LiveSource<T>> source, Map map)
        : m_source(std::move(source))
        , m_map(std::move(map))
    {
        QObject::connect(m_source.get(), &core::LiveSourceBase::changed, this, [this] { update(); });
        update();
    }

protected:
    QFuture<void> onCancel() override
    {
        QObject::disconnect(m_source.get(), nullptr, this, nullptr);
        return m_source->cancel();
    }

private:
    void update() { this->publishValue(m_map(m_source->value())); }

    std::shared_ptr<core::LiveSource<T>> m_source;
    Map m_map;
};

} // namespace korvi::app
