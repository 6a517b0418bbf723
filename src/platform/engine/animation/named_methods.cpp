#include "platform/engine/animation/named_methods.h"

#include <exception>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev::engine {

MessageTable& MessageTable::Instance() {
    static MessageTable table;
    return table;
}

void MessageTable::Add(std::string name, Entry entry) {
    // Registering the same method of the same type again replaces it (start-up code and
    // test fixtures may run more than once).
    auto [first, last] = entries_.equal_range(name);
    for (auto it = first; it != last; ++it) {
        if (it->second.accepts == entry.accepts) {
            it->second = std::move(entry);
            return;
        }
    }
    entries_.emplace(std::move(name), std::move(entry));
}

const MessageTable::Entry* MessageTable::Find(const Component& target,
                                              std::string_view name) const {
    auto [first, last] = entries_.equal_range(name);
    // Newest registration first, so a derived type's registration wins over its base's.
    for (auto it = last; it != first;) {
        --it;
        if (it->second.accepts(target)) return &it->second;
    }
    return nullptr;
}

bool MessageTable::Invoke(Component& target, std::string_view name,
                          const MessageArgument& arg) const {
    const Entry* e = Find(target, name);
    if (!e) return false;
    try {
        e->call(target, arg);
    } catch (const std::exception& ex) {
        Debug::LogException(ex, &target);
    } catch (...) {
        Debug::LogException(std::current_exception(), &target);
    }
    return true;
}

bool MessageTable::Offers(const Component& target, std::string_view name) const {
    return Find(target, name) != nullptr;
}

int SendMessage(GameObject& go, std::string_view name, const MessageArgument& arg) {
    if (name == "SetActive") {
        go.SetActive(arg.boolValue);
        return 1;
    }
    int called = 0;
    const MessageTable& table = MessageTable::Instance();
    // By index: a call may add components.
    for (std::size_t i = 0; i < go.ComponentCount(); ++i)
        if (table.Invoke(*go.ComponentAt(i), name, arg)) ++called;
    return called;
}

}  // namespace pev::engine
