#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/event.h"
#include "platform/di/type_name.h"

namespace pev::di {

// The publish-subscribe bus of the container. Signals are plain records identified by
// their exact C++ type (every instantiation of a template is its own signal; a signal
// nested in a marker interface is an ordinary nested type). A type must be declared
// before it is fired. Delivery is immediate, inside Fire, in subscription order, over a
// snapshot taken when Fire starts: handlers added during a dispatch wait for the next
// one, handlers removed during it are skipped if they have not run yet. Main thread only.
class SignalBus {
  public:
    // Returned by DeclareSignal to set options of the declaration.
    class Declaration {
      public:
        // The signal may be fired with nobody listening without a warning.
        Declaration& OptionalSubscriber();

      private:
        friend class SignalBus;
        explicit Declaration(bool* optionalFlag) : optional_(optionalFlag) {}
        bool* optional_;
    };

    SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    template <class T>
    Declaration DeclareSignal() {
        return Declaration(&Declare(typeid(T), TypeName<T>()).optionalSubscriber);
    }
    template <class T>
    bool IsDeclared() const {
        return state_->declarations.count(typeid(T)) != 0;
    }

    // Delivers the signal to every handler of exactly T. Firing an undeclared type is an
    // error (logged, returns false); a declared one nobody hears is dropped.
    template <class T>
    bool Fire(const T& signal) {
        return FireRaw(typeid(T), TypeName<T>(), &signal);
    }
    template <class T>
    bool Fire() {
        return Fire<T>(T{});
    }

    // A handler f(const T&) or f(); ends when the subscription is reset or destroyed.
    template <class T, class F>
    [[nodiscard]] Subscription Subscribe(F handler) {
        return SubscribeRaw(typeid(T), TypeName<T>(), Wrap<T>(std::move(handler)));
    }

    // A handler identified by its target and method, as services pair Subscribe in their
    // constructor with Unsubscribe in Dispose. The bus keeps no ownership of the target:
    // it must unsubscribe before it dies.
    template <class T, class Obj, class M>
    void Subscribe(Obj* target, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "Subscribe(target, &Type::Method)");
        SubscribeKeyed(typeid(T), TypeName<T>(), Key(target, method),
                       Wrap<T>([target, method](const T& s) { Call<T>(target, method, s); }));
    }
    // Removes the handler; an error when it is not subscribed.
    template <class T, class Obj, class M>
    void Unsubscribe(Obj* target, M method) {
        UnsubscribeKeyed(typeid(T), TypeName<T>(), Key(target, method), true);
    }
    // Removes the handler when it is subscribed, else does nothing.
    template <class T, class Obj, class M>
    void TryUnsubscribe(Obj* target, M method) {
        UnsubscribeKeyed(typeid(T), TypeName<T>(), Key(target, method), false);
    }

    template <class T>
    std::size_t SubscriberCount() const {
        auto it = state_->declarations.find(typeid(T));
        return it == state_->declarations.end() ? 0 : it->second.slots.size();
    }

    // Whether a declared signal (not marked optional-subscriber) fired with no handler
    // logs a warning. Off by default.
    void SetWarnOnUnheardSignals(bool warn) { warnOnUnheard_ = warn; }

  private:
    using Handler = std::function<void(const void*)>;
    struct HandlerKey {
        const void* target = nullptr;
        const std::type_info* methodType = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const HandlerKey& other) const {
            return target == other.target && *methodType == *other.methodType &&
                   method == other.method;
        }
    };
    struct Slot {
        Handler fn;
        bool alive = true;
        bool keyed = false;
        HandlerKey key;
    };
    struct Decl {
        std::string name;
        bool optionalSubscriber = false;
        std::vector<std::shared_ptr<Slot>> slots;
    };
    struct State {
        std::unordered_map<std::type_index, Decl> declarations;
    };

    template <class T, class F>
    static Handler Wrap(F handler) {
        if constexpr (std::is_invocable_v<F&, const T&>) {
            return [handler = std::move(handler)](const void* s) mutable {
                handler(*static_cast<const T*>(s));
            };
        } else {
            static_assert(std::is_invocable_v<F&>,
                          "a signal handler takes the signal (const T&) or nothing");
            return [handler = std::move(handler)](const void*) mutable { handler(); };
        }
    }

    template <class T, class Obj, class M>
    static void Call(Obj* target, M method, const T& signal) {
        if constexpr (std::is_invocable_v<M, Obj*, const T&>) {
            (target->*method)(signal);
        } else {
            (target->*method)();
        }
    }

    template <class Obj, class M>
    static HandlerKey Key(Obj* target, M method) {
        static_assert(sizeof(M) <= sizeof(HandlerKey::method), "member pointer too large");
        HandlerKey key;
        key.target = static_cast<const void*>(target);
        key.methodType = &typeid(M);
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }

    Decl& Declare(std::type_index type, const std::string& name);
    bool FireRaw(std::type_index type, const std::string& name, const void* signal);
    Subscription SubscribeRaw(std::type_index type, const std::string& name, Handler handler);
    void SubscribeKeyed(std::type_index type, const std::string& name, const HandlerKey& key,
                        Handler handler);
    void UnsubscribeKeyed(std::type_index type, const std::string& name, const HandlerKey& key,
                          bool required);

    std::shared_ptr<State> state_;
    bool warnOnUnheard_ = false;
};

}  // namespace pev::di
