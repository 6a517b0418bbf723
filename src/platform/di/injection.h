#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/di/extra_args.h"
#include "platform/di/resolve_error.h"
#include "platform/di/type_name.h"
#include "platform/engine/ref.h"

// How a type tells the container what it needs.
//
// Constructor injection: declare the injected constructor once with PEV_INJECT, which
// records its parameter types and declares the constructor itself:
//
//     class SceneLoader {
//     public:
//         PEV_INJECT(SceneLoader, std::shared_ptr<CoroutineRunner> runner, TimeSpan timeout)
//             : runner_(std::move(runner)), timeout_(timeout) {}
//     };
//
// A type without PEV_INJECT is built with its default constructor.
//
// Member injection (engine components, and plain classes after construction): an
// injection method `Construct(...)` and/or `Constructor(...)` (public, or private with
// `friend struct pev::di::InjectAccess;`), and optionally injected fields listed by
// PEV_INJECT_FIELDS. Order: fields, then Construct, then Constructor.
//
// Parameter and field kinds:
//   std::shared_ptr<T>               a service of contract T (required)
//   std::vector<std::shared_ptr<T>>  every binding of T without id, here and in the parents
//   di::Optional<T>                  a service of T, or empty when none is bound
//   di::WithId<"Id", P>              P looked up with that id
//   any other value type V           an extra argument of type V, else a value bound as V
// Every parameter first takes an unused extra argument of exactly its type (ids excepted).
#define PEV_INJECT(Type, ...)                  \
    using InjectOwner = Type;                  \
    using InjectSignature = void(__VA_ARGS__); \
    Type(__VA_ARGS__)

// Lists injected fields: PEV_INJECT_FIELDS(di::Field(&Popup::_bus),
// di::Field(&Popup::_ui).WithId("UIPlayerData"))
#define PEV_INJECT_FIELDS(...)               \
    static auto InjectFields() {             \
        return std::make_tuple(__VA_ARGS__); \
    }

namespace pev::di {

class Container;

template <class... T>
struct TypeList {};

// A text usable as a template argument (ids in parameter types).
template <std::size_t N>
struct FixedString {
    char text[N]{};
    constexpr FixedString(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
    constexpr std::string_view View() const { return std::string_view(text, N - 1); }
};

// A dependency that may be unbound: holds null then.
template <class T>
class Optional {
  public:
    Optional() = default;
    Optional(std::shared_ptr<T> value) : value_(std::move(value)) {}

    const std::shared_ptr<T>& Get() const& { return value_; }
    std::shared_ptr<T> Get() && { return std::move(value_); }
    operator std::shared_ptr<T>() const& { return value_; }
    operator std::shared_ptr<T>() && { return std::move(value_); }
    explicit operator bool() const { return static_cast<bool>(value_); }
    T* operator->() const { return value_.get(); }
    T& operator*() const { return *value_; }

  private:
    std::shared_ptr<T> value_;
};

// A dependency looked up by id: WithId<"MenuPlayPowerUps", std::shared_ptr<DataCarrier<X>>>.
template <FixedString Id, class P>
class WithId {
  public:
    static constexpr std::string_view IdText = Id.View();

    WithId() = default;
    WithId(P value) : value_(std::move(value)) {}

    const P& Get() const& { return value_; }
    P Get() && { return std::move(value_); }
    operator const P&() const& { return value_; }
    operator P() && { return std::move(value_); }

  private:
    P value_{};
};

namespace detail {

// One lookup as the container sees it.
struct Request {
    std::type_index contract;
    const std::string* contractName;
    const std::string* id;  // null: without id
    bool optional;
    std::type_index objectType;  // the type whose construction asks
};

// Implemented by the container: the object bound to the contract (pointing at the
// contract's subobject), or null for an optional miss. Errors throw ResolveError.
std::shared_ptr<void> ResolveOne(Container& container, const Request& request);
std::vector<std::shared_ptr<void>> ResolveList(Container& container, const Request& request);

// Marks a type as being built on this thread for the life of the scope: the chain named
// in error messages, and a cycle check on `key` (a repeated key throws ResolveError).
class BuildScope {
  public:
    BuildScope(std::type_index type, const void* key);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

  private:
    bool pushed_ = false;
};

// "A -> B -> C": the types being built on this thread, outermost first.
std::string BuildChain();

struct ArgSpec {
    const std::string* id = nullptr;
    bool optional = false;
    std::type_index objectType = typeid(void);
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

}  // namespace detail

// How one parameter or field of type P is filled. Specialise for further handle kinds.
template <class P>
struct ArgResolver {
    static P Get(Container& container, ExtraArgs& extras, const detail::ArgSpec& spec) {
        if (!spec.id) {
            if (auto given = extras.Take<P>()) return std::move(*given);
        }
        auto raw = detail::ResolveOne(
            container, {typeid(P), &TypeName<P>(), spec.id, spec.optional, spec.objectType});
        if (!raw) {
            if constexpr (std::is_default_constructible_v<P>) {
                return P{};
            } else {
                throw ResolveError("No value bound for optional '" + TypeName<P>() + "'");
            }
        }
        return *static_cast<P*>(raw.get());
    }
};

// A value only an extra argument gives: the first unused extra of type V, else empty (no
// container lookup), for injection methods whose creators pass one of several values.
template <class V>
struct ArgResolver<std::optional<V>> {
    static std::optional<V> Get(Container&, ExtraArgs& extras, const detail::ArgSpec&) {
        if (auto given = extras.Take<std::optional<V>>()) return std::move(*given);
        return extras.Take<V>();
    }
};

template <class T>
struct ArgResolver<std::shared_ptr<T>> {
    static std::shared_ptr<T> Get(Container& container, ExtraArgs& extras,
                                  const detail::ArgSpec& spec) {
        if (!spec.id) {
            if (auto given = extras.Take<std::shared_ptr<T>>()) return std::move(*given);
        }
        using Contract = std::remove_const_t<T>;
        auto raw = detail::ResolveOne(container, {typeid(Contract), &TypeName<Contract>(), spec.id,
                                                  spec.optional, spec.objectType});
        return std::static_pointer_cast<T>(raw);
    }
};

template <class T>
struct ArgResolver<std::vector<std::shared_ptr<T>>> {
    static std::vector<std::shared_ptr<T>> Get(Container& container, ExtraArgs& extras,
                                               const detail::ArgSpec& spec) {
        if (!spec.id) {
            if (auto given = extras.Take<std::vector<std::shared_ptr<T>>>())
                return std::move(*given);
        }
        using Contract = std::remove_const_t<T>;
        auto raws = detail::ResolveList(
            container, {typeid(Contract), &TypeName<Contract>(), spec.id, true, spec.objectType});
        std::vector<std::shared_ptr<T>> list;
        list.reserve(raws.size());
        for (auto& raw : raws) list.push_back(std::static_pointer_cast<T>(raw));
        return list;
    }
};

template <class T>
struct ArgResolver<Optional<T>> {
    static Optional<T> Get(Container& container, ExtraArgs& extras, const detail::ArgSpec& spec) {
        detail::ArgSpec optional = spec;
        optional.optional = true;
        return Optional<T>(ArgResolver<std::shared_ptr<T>>::Get(container, extras, optional));
    }
};

// Engine objects (components, data assets, templates) are reached through weak references.
template <class T>
struct ArgResolver<engine::Ref<T>> {
    static engine::Ref<T> Get(Container& container, ExtraArgs& extras,
                              const detail::ArgSpec& spec) {
        if (!spec.id) {
            if (auto given = extras.Take<engine::Ref<T>>()) return *given;
            if (auto given = extras.Take<T*>()) return engine::Ref<T>(*given);
        }
        using Contract = std::remove_const_t<T>;
        auto raw = detail::ResolveOne(container, {typeid(Contract), &TypeName<Contract>(), spec.id,
                                                  spec.optional, spec.objectType});
        return engine::Ref<T>(static_cast<T*>(raw.get()));
    }
};

// A plain pointer to an engine object, for injection methods that use it at once.
template <class T>
requires std::is_base_of_v<engine::Object, T>
struct ArgResolver<T*> {
    static T* Get(Container& container, ExtraArgs& extras, const detail::ArgSpec& spec) {
        return ArgResolver<engine::Ref<T>>::Get(container, extras, spec).Get();
    }
};

template <FixedString Id, class P>
struct ArgResolver<WithId<Id, P>> {
    static WithId<Id, P> Get(Container& container, ExtraArgs& extras, const detail::ArgSpec& spec) {
        static const std::string id(Id.View());
        detail::ArgSpec withId = spec;
        withId.id = &id;
        return WithId<Id, P>(ArgResolver<P>::Get(container, extras, withId));
    }
};

// One injected field: di::Field(&Type::_member), optionally .WithId("x") or .Optional().
template <class C, class M>
struct FieldSpec {
    M C::*member;
    std::string id;
    bool hasId = false;
    bool optional = false;

    FieldSpec WithId(std::string fieldId) const {
        FieldSpec copy = *this;
        copy.id = std::move(fieldId);
        copy.hasId = true;
        return copy;
    }
    FieldSpec Optional() const {
        FieldSpec copy = *this;
        copy.optional = true;
        return copy;
    }
};

template <class C, class M>
FieldSpec<C, M> Field(M C::*member) {
    return FieldSpec<C, M>{member, std::string(), false, false};
}

// The one place that touches a type's injection members; befriend it to keep them private.
struct InjectAccess {
    template <class T>
    static constexpr bool HasConstructor() {
        return requires {
            typename T::InjectSignature;
            requires std::is_same_v<typename T::InjectOwner, T>;
        };
    }
    template <class T>
    static constexpr bool HasFields() {
        return requires {
            T::InjectFields();
        };
    }
    template <class T>
    static constexpr bool HasConstruct() {
        return requires {
            &T::Construct;
        };
    }
    template <class T>
    static constexpr bool HasConstructorMethod() {
        return requires {
            &T::Constructor;
        };
    }
    template <class T>
    static constexpr bool HasMembers() {
        return HasFields<T>() || HasConstruct<T>() || HasConstructorMethod<T>();
    }

    template <class T>
    using Signature = typename T::InjectSignature;
    template <class T>
    static auto Fields() {
        return T::InjectFields();
    }
    template <class T>
    static auto ConstructMethod() {
        return &T::Construct;
    }
    template <class T>
    static auto ConstructorMethod() {
        return &T::Constructor;
    }
};

namespace detail {

template <class M>
struct MethodTraits;
template <class C, class R, class... P, bool NE>
struct MethodTraits<R (C::*)(P...) noexcept(NE)> {
    using Params = TypeList<P...>;
};

template <class T, class... P>
std::shared_ptr<T> ConstructWith(Container& container, ExtraArgs& extras, void (*)(P...)) {
    ArgSpec spec{nullptr, false, typeid(T)};
    // Braced initialisation resolves the parameters left to right, so same-typed extra
    // arguments fill same-typed parameters in the order given.
    std::tuple<std::decay_t<P>...> args{
        ArgResolver<std::decay_t<P>>::Get(container, extras, spec)...};
    return std::apply([](auto&&... a) { return std::make_shared<T>(std::move(a)...); },
                      std::move(args));
}

template <class T, class Method, class... P>
void CallInjectMethod(T& object, Method method, Container& container, ExtraArgs& extras,
                      TypeList<P...>) {
    ArgSpec spec{nullptr, false, typeid(T)};
    std::tuple<std::decay_t<P>...> args{
        ArgResolver<std::decay_t<P>>::Get(container, extras, spec)...};
    std::apply([&](auto&&... a) { (object.*method)(std::move(a)...); }, std::move(args));
}

template <class T, class C, class M>
void InjectField(T& object, const FieldSpec<C, M>& field, Container& container, ExtraArgs& extras) {
    ArgSpec spec{field.hasId ? &field.id : nullptr, field.optional, typeid(T)};
    object.*(field.member) = ArgResolver<M>::Get(container, extras, spec);
}

}  // namespace detail

// Fills the injected members of an existing object: fields, then Construct, then Constructor.
template <class T>
void InjectMembers(T& object, Container& container, ExtraArgs& extras) {
    if constexpr (InjectAccess::HasFields<T>()) {
        std::apply(
            [&](const auto&... field) {
                (detail::InjectField(object, field, container, extras), ...);
            },
            InjectAccess::Fields<T>());
    }
    if constexpr (InjectAccess::HasConstruct<T>()) {
        auto method = InjectAccess::ConstructMethod<T>();
        detail::CallInjectMethod(object, method, container, extras,
                                 typename detail::MethodTraits<decltype(method)>::Params{});
    }
    if constexpr (InjectAccess::HasConstructorMethod<T>()) {
        auto method = InjectAccess::ConstructorMethod<T>();
        detail::CallInjectMethod(object, method, container, extras,
                                 typename detail::MethodTraits<decltype(method)>::Params{});
    }
}

// A new T: constructor parameters from the extra arguments and the container, then its
// injected members. Every extra argument must be used.
template <class T>
std::shared_ptr<T> ConstructObject(Container& container, ExtraArgs& extras) {
    static_assert(!std::is_abstract_v<T>,
                  "the container cannot construct an abstract type; bind it To<> a concrete one");
    std::shared_ptr<T> object;
    if constexpr (InjectAccess::HasConstructor<T>()) {
        object = detail::ConstructWith<T>(container, extras,
                                          static_cast<InjectAccess::Signature<T>*>(nullptr));
    } else {
        static_assert(std::is_default_constructible_v<T>,
                      "declare the injected constructor with PEV_INJECT(Type, parameters...)");
        object = std::make_shared<T>();
    }
    InjectMembers(*object, container, extras);
    if (auto unused = extras.UnusedTypeNames(); !unused.empty()) {
        std::string list;
        for (const auto& name : unused) list += (list.empty() ? "" : ", ") + name;
        throw ResolveError("Unused extra arguments (" + list + ") given to '" + TypeName<T>() +
                           "'");
    }
    return object;
}

}  // namespace pev::di
