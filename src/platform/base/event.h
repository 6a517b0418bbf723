#pragma once

#include <cstdint>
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

// Multicast event. Handlers run synchronously in subscription order. A raise works on a
// snapshot taken when it starts: handlers added during the raise wait for the next one,
// handlers removed during the raise are skipped if they have not run yet.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        state_->slots.push_back(slot);
        std::weak_ptr<State> weak = state_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weak, weakSlot] {
            if (auto s = weakSlot.lock()) s->alive = false;
            if (auto st = weak.lock()) st->Remove(weakSlot);
        });
    }

    // Subscribes for the life of the event (handlers owned by the event's owner).
    void SubscribeForever(Handler handler) { Subscribe(std::move(handler)).Release(); }

    void Invoke(Args... args) const {
        if (state_->slots.empty()) return;
        auto snapshot = state_->slots;
        for (auto& slot : snapshot) {
            if (slot->alive) slot->fn(args...);
        }
    }

    std::size_t Count() const { return state_->slots.size(); }
    bool Empty() const { return state_->slots.empty(); }
    void Clear() {
        for (auto& s : state_->slots) s->alive = false;
        state_->slots.clear();
    }

  private:
    struct Slot {
        Handler fn;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        void Remove(const std::weak_ptr<Slot>& weak) {
            auto target = weak.lock();
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if (*it == target) {
                    slots.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace pev
