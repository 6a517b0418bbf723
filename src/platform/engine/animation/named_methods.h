#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/component.h"

namespace pev::engine {

class Object;
class GameObject;

// The argument of a call by name: animation events carry all of them, editor-bound calls
// one of them.
struct MessageArgument {
    enum class Kind { None, Float, Int, String, Bool, Object };
    Kind kind = Kind::None;
    float floatValue = 0.0f;
    int intValue = 0;
    std::string stringValue;
    bool boolValue = false;
    Object* objectValue = nullptr;

    static MessageArgument Float(float v) {
        return {Kind::Float, v, static_cast<int>(v), {}, v != 0.0f, nullptr};
    }
    static MessageArgument Int(int v) {
        return {Kind::Int, static_cast<float>(v), v, {}, v != 0, nullptr};
    }
    static MessageArgument String(std::string v) {
        return {Kind::String, 0.0f, 0, std::move(v), false, nullptr};
    }
    static MessageArgument Bool(bool v) {
        return {Kind::Bool, v ? 1.0f : 0.0f, v ? 1 : 0, {}, v, nullptr};
    }
};

// Methods of component types that data may call by name: animation events, editor-bound
// button and slider calls, particle stop callbacks. A type registers the methods it offers
// (at start-up, next to its type registration); a method takes no argument or one of
// float, int, bool, a string, an Object pointer or the whole MessageArgument.
//   MessageTable::Instance().Register<WinScreen>("TriggerWinSound", &WinScreen::TriggerWinSound);
// A method registered for a base type serves every derived type. When a component matches
// registrations of one name for several types, the type first registered most recently wins
// (register derived types after their bases); registering a type's method again replaces it.
class MessageTable {
  public:
    static MessageTable& Instance();

    template <class T, class A>
    void Register(std::string name, void (T::*method)(A)) {
        static_assert(std::is_base_of_v<Component, T>);
        Add(std::move(name), Entry{&Accepts<T>, [method](Component& c, const MessageArgument& arg) {
                                       (static_cast<T&>(c).*method)(Convert<A>(arg));
                                   }});
    }
    template <class T>
    void Register(std::string name, void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>);
        Add(std::move(name), Entry{&Accepts<T>, [method](Component& c, const MessageArgument&) {
                                       (static_cast<T&>(c).*method)();
                                   }});
    }

    // Calls `name` on `target` if its type offers it. Failures are logged, not thrown.
    bool Invoke(Component& target, std::string_view name, const MessageArgument& arg = {}) const;
    bool Offers(const Component& target, std::string_view name) const;

  private:
    struct Entry {
        bool (*accepts)(const Component&);
        std::function<void(Component&, const MessageArgument&)> call;
    };
    template <class T>
    static bool Accepts(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    void Add(std::string name, Entry entry);
    const Entry* Find(const Component& target, std::string_view name) const;

    template <class A>
    static decltype(auto) Convert(const MessageArgument& arg) {
        using V = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<V, MessageArgument>)
            return (arg);
        else if constexpr (std::is_same_v<V, float>)
            return arg.floatValue;
        else if constexpr (std::is_same_v<V, bool>)
            return arg.boolValue;
        else if constexpr (std::is_same_v<V, int>)
            return arg.intValue;
        else if constexpr (std::is_same_v<V, std::string>)
            return (arg.stringValue);
        else if constexpr (std::is_pointer_v<V>)
            return dynamic_cast<V>(arg.objectValue);
        else
            static_assert(sizeof(V) == 0, "unsupported argument type for a named method");
    }

    std::multimap<std::string, Entry, std::less<>> entries_;
};

// Calls `name` on every component of `go` that offers it, in component order; returns how
// many were called. Built-in calls on the object itself: "SetActive" (bool).
int SendMessage(GameObject& go, std::string_view name, const MessageArgument& arg = {});

}  // namespace pev::engine
