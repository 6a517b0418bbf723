#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/injection_context.h"
#include "platform/di/tickable.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

// The container's record of bindings. Internal: installers use BindingBuilder.
namespace pev::di::detail {

enum class Scope { Transient, Single, Cached };
enum class SourceKind { Construct, Instance, Method, ResolveGetter, Component };

using CreateFn = std::function<std::shared_ptr<void>(InjectionContext&)>;
using CallbackFn = std::function<void(InjectionContext&, const std::shared_ptr<void>&)>;
using UpcastFn = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);
// The liveness handle of an engine object (null for plain services).
using EngineHandle = std::shared_ptr<engine::ObjectHandle>;
using HandleFn = EngineHandle (*)(const std::shared_ptr<void>&);

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};

inline bool Gone(const EngineHandle& handle) {
    return handle && !handle->object;
}

template <class T>
EngineHandle HandleOfPointer(const T* object) {
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        return object->Handle();
    } else if constexpr (std::is_polymorphic_v<T>) {
        auto* engineObject = dynamic_cast<const engine::Object*>(object);
        return engineObject ? engineObject->Handle() : nullptr;
    } else {
        return nullptr;
    }
}

// Engine objects are owned by their scene or asset library, never by the container: the
// container holds them through a pointer whose only owner is the object's handle.
template <class T>
std::shared_ptr<T> EnginePtr(T* object) {
    auto handle = HandleOfPointer(object);
    if (!handle || !handle->object) return nullptr;
    return std::shared_ptr<T>(handle, object);
}

template <class C>
constexpr HandleFn HandleOf() {
    if constexpr (std::is_base_of_v<engine::Object, C> || std::is_polymorphic_v<C>) {
        return [](const std::shared_ptr<void>& object) -> EngineHandle {
            return HandleOfPointer(static_cast<const C*>(object.get()));
        };
    } else {
        return nullptr;
    }
}

// The one instance of a concrete type under scope single, shared by every constructed
// single binding of that type in one container.
struct SingleSlot {
    std::shared_ptr<void> object;
    EngineHandle handle;
    CreateFn create;
    std::vector<CallbackFn> callbacks;
};

// What one binding statement creates: shared by all its contracts.
struct Provider {
    std::type_index concrete = typeid(void);
    const std::string* concreteName = nullptr;
    SourceKind kind = SourceKind::Construct;
    Scope scope = Scope::Transient;
    bool nonLazy = false;
    CreateFn create;  // a new object, pointing at the concrete type, already injected
    std::vector<CallbackFn> callbacks;
    std::shared_ptr<void> instance;      // the given object, or the cached one
    EngineHandle handle;                 // of `instance`, for engine objects
    HandleFn handleOf = nullptr;         // set for engine types
    std::shared_ptr<SingleSlot> single;  // set for constructed single bindings
};

struct ContractEntry {
    std::type_index type;
    const std::string* name;
    UpcastFn upcast;  // concrete pointer to contract pointer
};

struct PendingBinding {
    std::vector<ContractEntry> contracts;
    std::optional<std::string> id;
    std::shared_ptr<Provider> provider = std::make_shared<Provider>();
    bool ifNotBound = false;
};

template <class C, class I>
std::shared_ptr<void> Upcast(const std::shared_ptr<void>& object) {
    std::shared_ptr<I> contract = std::static_pointer_cast<C>(object);
    return contract;
}

// Type lists for the interfaces a class is reachable under.
template <class... L>
struct Concat;
template <>
struct Concat<> {
    using type = TypeList<>;
};
template <class... A>
struct Concat<TypeList<A...>> {
    using type = TypeList<A...>;
};
template <class... A, class... B, class... Rest>
struct Concat<TypeList<A...>, TypeList<B...>, Rest...> {
    using type = typename Concat<TypeList<A..., B...>, Rest...>::type;
};

template <class T, class List>
struct Contains;
template <class T, class... A>
struct Contains<T, TypeList<A...>> : std::bool_constant<(std::is_same_v<T, A> || ...)> {};

template <class List, class Out = TypeList<>>
struct Dedup;
template <class Out>
struct Dedup<TypeList<>, Out> {
    using type = Out;
};
template <class H, class... T, class... O>
struct Dedup<TypeList<H, T...>, TypeList<O...>> {
    using type =
        typename Dedup<TypeList<T...>, std::conditional_t<Contains<H, TypeList<O...>>::value,
                                                          TypeList<O...>, TypeList<O..., H>>>::type;
};

template <class T>
struct DeclaredInterfaces {
    using type = TypeList<>;
};
template <class T>
requires requires {
    typename T::Interfaces;
}
struct DeclaredInterfaces<T> {
    using type = typename T::Interfaces;
};

template <class T, class I>
using IfBase = std::conditional_t<std::is_base_of_v<I, T>, TypeList<I>, TypeList<>>;

template <class T, class List>
struct AllBases;
template <class T, class... I>
struct AllBases<T, TypeList<I...>> : std::bool_constant<(std::is_base_of_v<I, T> && ...)> {};

}  // namespace pev::di::detail

namespace pev::di {

// The interfaces a class is reachable under when bound "interfaces and self": those it
// lists in `using Interfaces = di::TypeList<...>;` plus the container's own interfaces
// (IDisposable, ITickable) that it derives from, which are never forgotten.
template <class T>
using InterfacesOf =
    typename detail::Dedup<typename detail::Concat<typename detail::DeclaredInterfaces<T>::type,
                                                   detail::IfBase<T, IDisposable>,
                                                   detail::IfBase<T, ITickable>>::type>::type;

}  // namespace pev::di
