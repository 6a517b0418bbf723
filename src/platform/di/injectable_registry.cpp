#include "platform/di/injectable_registry.h"

#include <unordered_map>

namespace pev::di {

namespace {

// Function-local, so the table exists whenever the first registration runs.
std::unordered_map<std::type_index, InjectableRegistry::InjectFn>& Table() {
    static std::unordered_map<std::type_index, InjectableRegistry::InjectFn> table;
    return table;
}

}  // namespace

void InjectableRegistry::Add(std::type_index type, InjectFn inject) {
    Table()[type] = inject;
}

InjectableRegistry::InjectFn InjectableRegistry::Find(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : it->second;
}

}  // namespace pev::di
