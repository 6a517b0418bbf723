/*
 * Keeps an ordered list of shared handler slots for each declared signal type and delivers fired
 * signals through it. Firing or subscribing looks the declaration up and logs an error if there is
 * none. SubscribeRaw returns a handle that ends the subscription, while SubscribeKeyed is undone
 * by UnsubscribeKeyed with an equal key. Both removals clear the slot's alive flag before erasing
 * it, which tells a dispatch already under way to skip it.
 */
#include "platform/di/signal_bus.h"

#include <algorithm>

#include "platform/engine/debug.h"

namespace pev::di {

namespace {

template <class Slots>
void Erase(Slots& slots, const void* slot) {
    auto it =
        std::find_if(slots.begin(), slots.end(), [slot](const auto& s) { return s.get() == slot; });
    if (it != slots.end()) slots.erase(it);
}

}  // namespace

SignalBus::Declaration& SignalBus::Declaration::OptionalSubscriber() {
    *optional_ = true;
    return *this;
}

SignalBus::SignalBus() : state_(std::make_shared<State>()) {}

// A repeated declaration returns the existing entry, so options set through it still change the
// first one.
SignalBus::Decl& SignalBus::Declare(std::type_index type, const std::string& name) {
    auto [it, added] = state_->declarations.try_emplace(type);
    if (added) {
        it->second.name = name;
    } else {
        engine::Debug::LogError("Signal '" + name +
                                "' declared twice; the first declaration stays");
    }
    return it->second;
}

bool SignalBus::FireRaw(std::type_index type, const std::string& name, const void* signal) {
    auto it = state_->declarations.find(type);
    if (it == state_->declarations.end()) {
        engine::Debug::LogError("Fired undeclared signal '" + name + "'");
        return false;
    }
    Decl& decl = it->second;
    if (decl.slots.empty()) {
        if (warnOnUnheard_ && !decl.optionalSubscriber) {
            engine::Debug::LogWarning("Signal '" + name + "' fired with no subscriber");
        }
        // True means the type is declared, not that a handler ran.
        return true;
    }
    // Declarations are never removed, so `decl` stays valid while handlers run.
    auto snapshot = decl.slots;
    // The snapshot shares the slots, so an erased one stays valid here. With A, B and C
    // subscribed, if A removes B and adds D, this loop runs A and C only.
    for (auto& slot : snapshot) {
        if (slot->alive) slot->fn(signal);
    }
    return true;
}

Subscription SignalBus::SubscribeRaw(std::type_index type, const std::string& name,
                                     Handler handler) {
    auto it = state_->declarations.find(type);
    if (it == state_->declarations.end()) {
        engine::Debug::LogError("Subscribed to undeclared signal '" + name + "'");
        return {};
    }
    auto slot = std::make_shared<Slot>();
    slot->fn = std::move(handler);
    it->second.slots.push_back(slot);
    // Weak references let the subscription outlive the bus and keep the bus from being held alive
    // by its subscribers.
    std::weak_ptr<State> weakState = state_;
    std::weak_ptr<Slot> weakSlot = slot;
    return Subscription([weakState, weakSlot, type] {
        // The lock also keeps the slot, and the handler in it, alive until the erase has finished.
        auto s = weakSlot.lock();
        if (!s) return;
        s->alive = false;
        if (auto state = weakState.lock()) {
            auto found = state->declarations.find(type);
            if (found != state->declarations.end()) Erase(found->second.slots, s.get());
        }
    });
}

void SignalBus::SubscribeKeyed(std::type_index type, const std::string& name, const HandlerKey& key,
                               Handler handler) {
    auto it = state_->declarations.find(type);
    if (it == state_->declarations.end()) {
        engine::Debug::LogError("Subscribed to undeclared signal '" + name + "'");
        return;
    }
    auto& slots = it->second.slots;
    // Testing keyed first matters: slots from SubscribeRaw carry a default key whose null
    // methodType must not reach the comparison.
    if (std::any_of(slots.begin(), slots.end(),
                    [&](const auto& s) { return s->keyed && s->key == key; })) {
        engine::Debug::LogError("Handler already subscribed to signal '" + name + "'");
        return;
    }
    auto slot = std::make_shared<Slot>();
    slot->fn = std::move(handler);
    slot->keyed = true;
    slot->key = key;
    slots.push_back(std::move(slot));
}

void SignalBus::UnsubscribeKeyed(std::type_index type, const std::string& name,
                                 const HandlerKey& key, bool required) {
    auto it = state_->declarations.find(type);
    if (it != state_->declarations.end()) {
        auto& slots = it->second.slots;
        auto found = std::find_if(slots.begin(), slots.end(),
                                  [&](const auto& s) { return s->keyed && s->key == key; });
        if (found != slots.end()) {
            (*found)->alive = false;
            slots.erase(found);
            return;
        }
    }
    // Reached for an undeclared signal as well as for an unknown key; TryUnsubscribe passes false
    // to stay silent.
    if (required)
        engine::Debug::LogError("Unsubscribed a handler that is not subscribed to signal '" + name +
                                "'");
}

}  // namespace pev::di
