#pragma once

#include "core/live/live_source.h"

#include <array>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace korvi::core {

// The latest values of several live sources, combined by a function.
//
// It listens to its sources as it is made, in argument order, taking the value each one
// already holds. Each value from a source becomes that source's latest; once every
// source has given one, `combine` is called with the latest values in source order and
// its result becomes the combined value: the first value waits for the slowest source,
// then every new value of any source gives exactly one new combined value. An error of
// a source (or one thrown by `combine`) becomes the combined value's error; the latest
// values stay and nothing ends. The combination ends when every source has ended.
// cancel() stops listening and lets go of the sources without cancelling them: a source
// that another holder keeps goes on for that holder.
template<class R, class... Ts>
class CombinedLiveSource final : public LiveSource<R>
{
public:
    using Combine = std::function<R(const Ts &...)>;

    CombinedLiveSource(std::tuple<std::shared_ptr<LiveSource<Ts>>...> sources, Combine combine)
        : m_sources(std::move(sources))
        , m_combine(std::move(combine))
    {
        listenToAll(std::index_sequence_for<Ts...>());
    }

protected:
    QFuture<void> onCancel() override
    {
        // The sources may have other holders: they are let go of, not cancelled, and
        // each one is released when its last holder drops it.
        std::apply(
            [this](auto &...source) {
                (QObject::disconnect(source.get(), nullptr, this, nullptr), ...);
                (source.reset(), ...);
            },
            m_sources);
        return LiveSourceBase::onCancel();
    }

private:
    template<std::size_t... I>
    void listenToAll(std::index_sequence<I...>)
    {
        (listen<I>(), ...);
    }

    template<std::size_t I>
    void listen()
    {
        LiveSourceBase *source = std::get<I>(m_sources).get();
        QObject::connect(source, &LiveSourceBase::changed, this, [this] { onSourceChanged<I>(); });
        QObject::connect(source, &LiveSourceBase::ended, this, [this] { onSourceEnded<I>(); });
        if (!std::get<I>(m_sources)->value().isLoading())
            onSourceChanged<I>();
        if (source->isEnded())
            onSourceEnded<I>();
    }

    template<std::size_t I>
    void onSourceChanged()
    {
        const auto &value = std::get<I>(m_sources)->value();
        if (value.hasError()) {
            this->publishError(value.error());
            return;
        }
        if (!value.hasValue())
            return;
        std::get<I>(m_latest) = value.value();
        const bool complete = std::apply([](const auto &...latest) { return (latest.has_value() && ...); }, m_latest);
        if (complete)
            publishCombined();
    }

    template<std::size_t I>
    void onSourceEnded()
    {
        m_ended[I] = true;
        for (bool ended : m_ended) {
            if (!ended)
                return;
        }
        this->finish();
    }

    void publishCombined()
    {
        std::optional<R> result;
        try {
            result.emplace(std::apply([this](const auto &...latest) { return m_combine(*latest...); }, m_latest));
        } catch (...) {
            this->publishError(std::current_exception());
            return;
        }
        this->publishValue(std::move(*result));
    }

    std::tuple<std::shared_ptr<LiveSource<Ts>>...> m_sources;
    std::tuple<std::optional<Ts>...> m_latest;
    std::array<bool, sizeof...(Ts)> m_ended{};
    Combine m_combine;
};

namespace detail {

template<class F, class... Sources>
auto combineLatest(F combine, std::shared_ptr<Sources>... sources)
{
    using R = std::invoke_result_t<F &, const typename Sources::ValueType &...>;
    using Combined = CombinedLiveSource<R, typename Sources::ValueType...>;
    std::shared_ptr<LiveSource<R>> combined = std::make_shared<Combined>(
        std::make_tuple(std::shared_ptr<LiveSource<typename Sources::ValueType>>(std::move(sources))...),
        typename Combined::Combine(std::move(combine)));
    return combined;
}

} // namespace detail

// Sources are any live sources (LiveQuery, another combination...) held by shared_ptr;
// `combine` takes their values by const reference, in source order.
template<class SA, class SB, class F>
auto combineLatest2(std::shared_ptr<SA> a, std::shared_ptr<SB> b, F combine)
{
    return detail::combineLatest(std::move(combine), std::move(a), std::move(b));
}

template<class SA, class SB, class SC, class F>
auto combineLatest3(std::shared_ptr<SA> a, std::shared_ptr<SB> b, std::shared_ptr<SC> c, F combine)
{
    return detail::combineLatest(std::move(combine), std::move(a), std::move(b), std::move(c));
}

template<class SA, class SB, class SC, class SD, class F>
auto combineLatest4(std::shared_ptr<SA> a, std::shared_ptr<SB> b, std::shared_ptr<SC> c, std::shared_ptr<SD> d,
                    F combine)
{
    return detail::combineLatest(std::move(combine), std::move(a), std::move(b), std::move(c), std::move(d));
}

} // namespace korvi::core
