#include "platform/engine/type_registry.h"

#include "platform/engine/component.h"
#include "platform/engine/debug.h"

namespace pev::engine {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    if (auto it = byName_.find(info.name); it != byName_.end()) {
        // Registering again replaces the fields (tests and hot registration do this).
        TypeInfo* existing = it->second;
        byType_.erase(existing->type);
        *existing = std::move(info);
        byType_[existing->type] = existing;
        return *existing;
    }
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = owned.get();
    types_.push_back(std::move(owned));
    byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const {
    const TypeInfo* t = Find(name);
    if (!t || t->kind != TypeInfo::Kind::Component || !t->create) return nullptr;
    std::unique_ptr<Object> obj = t->create();
    auto* c = dynamic_cast<Component*>(obj.get());
    if (!c) return nullptr;
    obj.release();
    return std::unique_ptr<Component>(c);
}

}  // namespace pev::engine
