#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace pev::engine {

class Object;
class Component;
class DataAsset;
class ReadContext;
class CloneContext;

// One serialised field of a registered type: how to read it from an asset document and
// how to copy it into a clone (remapping references inside the cloned hierarchy).
struct FieldInfo {
    std::string name;
    std::function<void(Object& target, const nlohmann::json& value, ReadContext& ctx)> read;
    std::function<void(const Object& source, Object& target, CloneContext& ctx)> copy;
};

struct TypeInfo {
    enum class Kind { Component, DataAsset };
    std::string name;
    Kind kind = Kind::Component;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Object>()> create;
    std::vector<FieldInfo> fields;
};

// Component and data-asset types by name, with their serialised fields, so that templates,
// scenes and data assets can create and fill them. Register at start-up (the game's
// registration functions), before any asset is loaded.
class TypeRegistry {
  public:
    static TypeRegistry& Instance();

    TypeInfo& Add(TypeInfo info);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // Null when the name is unknown or names a data-asset type.
    std::unique_ptr<Component> CreateComponent(std::string_view name) const;

  private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace pev::engine
