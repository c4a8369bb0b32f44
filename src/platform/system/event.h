// Events with any number of handlers, and the subscriptions that end them.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace velmora {

// Keeps a handler subscribed for as long as it lives. It may outlive its event.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : _end(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : _end(std::exchange(other._end, nullptr)) {}
    Subscription& operator=(Subscription other) noexcept {
        _end.swap(other._end);
        return *this;
    }
    ~Subscription() {
        if (_end) _end();
    }

private:
    std::function<void()> _end;
};

template <class Signature>
class Event;

// Raising calls the handlers at once, in the order subscribed, and neither allocates nor catches. It works on the list
// as it stood when the raise began: every change stores a new list, by compare-and-exchange, from any thread.
template <class Result, class... Args>
class Event<Result(Args...)> {
public:
    using Handler = std::function<Result(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<const Handler>(std::move(handler));
        Change(*_slot, [&](Handlers& handlers) { handlers.push_back(entry); });
        return Subscription([weakSlot = std::weak_ptr(_slot), entry] {
            if (const auto slot = weakSlot.lock()) Change(*slot, [&](Handlers& list) { std::erase(list, entry); });
        });
    }

    // A query answers with its last handler's value, or with an empty one when it has no handler.
    Result operator()(Args... args) const {
        const auto handlers = _slot->load();
        if (!handlers) return Result();
        for (std::size_t i = 0; i + 1 < handlers->size(); ++i) (*(*handlers)[i])(args...);
        return (*handlers->back())(args...);
    }

private:
    using Handlers = std::vector<std::shared_ptr<const Handler>>;
    using Slot = std::atomic<std::shared_ptr<const Handlers>>;

    template <class Edit>
    static void Change(Slot& slot, Edit edit) {
        auto current = slot.load();
        std::shared_ptr<const Handlers> next;
        do {
            Handlers handlers = current ? *current : Handlers();
            edit(handlers);
            next = handlers.empty() ? nullptr : std::make_shared<const Handlers>(std::move(handlers));
        } while (!slot.compare_exchange_weak(current, next));
    }

    std::shared_ptr<Slot> _slot = std::make_shared<Slot>();
};

}  // namespace velmora
