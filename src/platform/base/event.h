#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pev {

// RAII handle of one event handler: resetting or destroying it removes the handler,
// so a destroyed subscriber can never be called. Safe to outlive the event.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe)
        : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : unsubscribe_(std::exchange(other.unsubscribe_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            unsubscribe_ = std::exchange(other.unsubscribe_, {});
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto fn = std::exchange(unsubscribe_, {})) fn();
    }
    // Keeps the handler subscribed for the event's whole life.
    void Release() { unsubscribe_ = {}; }
    bool Active() const { return static_cast<bool>(unsubscribe_); }

  private:
    std::function<void()> unsubscribe_;
};

// A bag of subscriptions that ends them all together (a component's OnDisable).
class SubscriptionBag {
  public:
    void Add(Subscription s) { subs_.push_back(std::move(s)); }
    SubscriptionBag& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { subs_.clear(); }
    std::size_t Size() const { return subs_.size(); }

  private:
    std::vector<Subscription> subs_;
};

template <class... Args>
class Event;

// The subscribe-only face of an event: what an owner hands out, so only the owner raises.
// A view: it must not outlive the event it was taken from (subscriptions may).
template <class... Args>
class EventSink {
  public:
    using Handler = std::function<void(Args...)>;

    explicit EventSink(Event<Args...>& event) : event_(&event) {}

    [[nodiscard]] Subscription Subscribe(Handler handler) const {
        return event_->Subscribe(std::move(handler));
    }

  private:
    Event<Args...>* event_;
};

// Multicast event. Handlers run synchronously in subscription order. While a raise runs,
// a handler added is not called until the next raise, a handler removed is skipped if it
// has not run yet, and destroying or clearing the event skips all the rest. A raise does
// not allocate: it walks the list by index; removals made meanwhile are compacted, and
// additions appended, when the outermost raise ends.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Sink = EventSink<Args...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Subscriptions follow the moved event; the moved-from event is empty and usable.
    Event(Event&& other) noexcept : state_(std::move(other.state_)) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Clear();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~Event() { Clear(); }

    Sink AsSink() { return Sink(*this); }

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        if (!state_) state_ = std::make_shared<State>();
        const std::uint64_t id = ++state_->lastId;
        auto& list = state_->depth > 0 ? state_->added : state_->slots;
        list.push_back(Slot{std::move(handler), id, true});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto st = weak.lock()) st->Remove(id);
        });
    }

    void Invoke(Args... args) const {
        if (!state_ || state_->slots.empty()) return;
        // Held so that a handler may destroy the event: the raise then ends safely.
        std::shared_ptr<State> hold = state_;
        State& st = *hold;
        DepthGuard guard{st};
        // The list does not grow during a raise, so each handler stays where it is.
        for (std::size_t i = 0; i < st.slots.size(); ++i) {
            if (st.slots[i].alive) st.slots[i].fn(args...);
        }
    }

    // As Invoke, but each handler runs in its own guard: one that throws is handed to
    // `onError` (with the exception) and the later handlers still run.
    template <class OnError>
    void InvokeGuarded(OnError&& onError, Args... args) const {
        if (!state_ || state_->slots.empty()) return;
        std::shared_ptr<State> hold = state_;
        State& st = *hold;
        DepthGuard guard{st};
        for (std::size_t i = 0; i < st.slots.size(); ++i) {
            if (!st.slots[i].alive) continue;
            try {
                st.slots[i].fn(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }

    std::size_t Count() const {
        if (!state_) return 0;
        return state_->slots.size() + state_->added.size() - state_->dead;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        if (!state_) return;
        if (state_->depth > 0) {
            for (auto& s : state_->slots) {
                if (s.alive) ++state_->dead;
                s.alive = false;
            }
            state_->added.clear();
        } else {
            // Handlers die after the lists are consistent: one may own another subscription.
            auto doomed = std::exchange(state_->slots, {});
            auto doomedAdded = std::exchange(state_->added, {});
            state_->dead = 0;
        }
    }

  private:
    struct Slot {
        Handler fn;
        std::uint64_t id;
        bool alive;
    };
    struct State {
        std::vector<Slot> slots;
        std::vector<Slot> added;  // subscribed during a raise
        std::size_t dead = 0;     // slots removed during a raise, not yet compacted
        std::uint64_t lastId = 0;
        int depth = 0;

        // A handler's captures die only after the lists are consistent again: they may hold
        // subscriptions of this same event.
        void Remove(std::uint64_t id) {
            for (auto it = added.begin(); it != added.end(); ++it) {
                if (it->id == id) {
                    Handler doomed = std::move(it->fn);
                    added.erase(it);
                    return;
                }
            }
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if (it->id != id || !it->alive) continue;
                if (depth > 0) {
                    // Running handlers may be this one: destroy it after the raise.
                    it->alive = false;
                    ++dead;
                } else {
                    Handler doomed = std::move(it->fn);
                    slots.erase(it);
                }
                return;
            }
        }
        void Compact() {
            if (dead > 0) {
                std::vector<Handler> doomed;
                doomed.reserve(dead);
                for (auto& s : slots)
                    if (!s.alive) doomed.push_back(std::move(s.fn));
                std::erase_if(slots, [](const Slot& s) { return !s.alive; });
                dead = 0;
            }
            if (!added.empty()) {
                for (auto& s : added) slots.push_back(std::move(s));
                added.clear();
            }
        }
    };
    struct DepthGuard {
        State& st;
        explicit DepthGuard(State& s) : st(s) { ++st.depth; }
        ~DepthGuard() {
            if (--st.depth == 0) st.Compact();
        }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
    };

    std::shared_ptr<State> state_;
};

}  // namespace pev
