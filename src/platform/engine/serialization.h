#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/engine/data_asset.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/type_registry.h"

namespace pev::engine {

// Registration of a component or data-asset type and its serialised fields:
//   di::RegisterComponent<Spinner>("Spinner").Field("speed", &Spinner::speed).Field("target",
//   &Spinner::target);
// Fields of a registered base type come along with Inherit<Base>().
template <class T>
class TypeRegistration {
  public:
    explicit TypeRegistration(TypeInfo& info) : info_(&info) {}

    template <class C, class V>
    requires std::is_base_of_v<C, T> TypeRegistration& Field(std::string name, V C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Object& o, const Json& j, ReadContext& ctx) {
            FieldCodec<V>::Read(j, static_cast<T&>(o).*member, ctx);
        };
        f.copy = [member](const Object& s, Object& d, CloneContext& ctx) {
            FieldCodec<V>::Copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, ctx);
        };
        info_->fields.push_back(std::move(f));
        return *this;
    }

    template <class Base>
    requires std::is_base_of_v<Base, T> TypeRegistration& Inherit() {
        const TypeInfo* base = TypeRegistry::Instance().Find(typeid(Base));
        if (base)
            for (const auto& f : base->fields) info_->fields.push_back(f);
        return *this;
    }

    TypeInfo& Info() { return *info_; }

  private:
    TypeInfo* info_;
};

// The engine's own registration, without injection. Game code registers through
// di::RegisterComponent / di::RegisterDataAsset (platform/di/injectable_registry.h), so that a
// type the container meets by its dynamic type is injected; skipping that is a deliberate
// reach into this namespace.
namespace detail {

template <class T>
TypeRegistration<T> RegisterComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
    TypeInfo info;
    info.name = std::move(name);
    info.kind = TypeInfo::Kind::Component;
    info.type = typeid(T);
    info.create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
    return TypeRegistration<T>(TypeRegistry::Instance().Add(std::move(info)));
}

template <class T>
TypeRegistration<T> RegisterDataAsset(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>);
    TypeInfo info;
    info.name = std::move(name);
    info.kind = TypeInfo::Kind::DataAsset;
    info.type = typeid(T);
    info.create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
    return TypeRegistration<T>(TypeRegistry::Instance().Add(std::move(info)));
}

}  // namespace detail

}  // namespace pev::engine
