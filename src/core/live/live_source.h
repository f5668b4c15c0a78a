#pragma once

#include "core/live/async_value.h"
#include "core/live/live_source_base.h"

namespace korvi::core {

// A live value of type T: `value()` is loading until the first result, then the latest
// value or error; `changed()` tells each new one. Database queries (LiveQuery) and
// their combinations (combineLatest2/3/4) are live sources; so is any small source a
// caller drives by hand through publishValue/publishError. Holders keep it by
// shared_ptr; a screen shows the current state, then every change:
//
//     m_sales = repository.watchSales(); // std::shared_ptr<LiveSource<QList<Sale>>>
//     connect(m_sales.get(), &LiveSourceBase::changed, this, [this] { show(m_sales->value()); });
//     show(m_sales->value()); // loading, a value or an error
template<class T>
class LiveSource : public LiveSourceBase
{
public:
    using ValueType = T;

    const AsyncValue<T> &value() const { return m_value; }

protected:
    // Both do nothing once the source has ended or was cancelled.
    void publishValue(T value)
    {
        if (!isActive())
            return;
        m_value = AsyncValue<T>::fromValue(std::move(value));
        emit changed();
    }
    void publishError(std::exception_ptr error)
    {
        if (!isActive())
            return;
        m_value = AsyncValue<T>::fromError(std::move(error));
        emit changed();
    }
    void publish(AsyncValue<T> value)
    {
        if (!isActive() || value.isLoading())
            return;
        m_value = std::move(value);
        emit changed();
    }

private:
    AsyncValue<T> m_value;
};

} // namespace korvi::core
