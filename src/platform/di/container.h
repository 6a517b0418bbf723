#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/di/binding.h"
#include "platform/di/disposable.h"
#include "platform/di/extra_args.h"
#include "platform/di/injection.h"
#include "platform/di/injection_context.h"
#include "platform/di/tickable.h"
#include "platform/di/type_name.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev::di {

template <class C, class Contracts>
class BindingBuilder;

// The dependency-injection container. Installers register bindings; Build() then creates
// every non-lazy binding, collects the per-frame and disposable lists and injects the
// queued objects. Lookups go to this container first, then to its parents in order.
// Main thread only. Services are owned by their container; Dispose() ends them.
class Container : public std::enable_shared_from_this<Container> {
  public:
    enum class State { Installing, Building, Built, Disposed };

    static std::shared_ptr<Container> Create(std::shared_ptr<Container> parent = nullptr);
    std::shared_ptr<Container> CreateSubContainer();

    explicit Container(std::shared_ptr<Container> parent);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    const std::shared_ptr<Container>& Parent() const { return parent_; }
    // The parent containers, nearest first.
    std::vector<std::shared_ptr<Container>> ParentContainers() const;

    // --- Binding (one statement per binding; it takes effect at the end of the statement).
    // A contract bound to itself, or .To<Concrete>().
    template <class T>
    BindingBuilder<T, TypeList<T>> Bind();
    // T under its own type and under every interface it implements (see InterfacesOf).
    template <class T>
    BindingBuilder<T, typename detail::Concat<TypeList<T>, InterfacesOf<T>>::type>
    BindInterfacesAndSelfTo();
    template <class T>
    BindingBuilder<T, InterfacesOf<T>> BindInterfacesTo();
    // A given object bound as its type.
    template <class T>
    BindingBuilder<T, TypeList<T>> BindInstance(std::shared_ptr<T> instance);

    // --- Resolution.
    template <class T>
    std::shared_ptr<T> Resolve();
    template <class T>
    std::shared_ptr<T> ResolveId(const std::string& id);
    template <class T>
    std::shared_ptr<T> TryResolve();
    template <class T>
    std::shared_ptr<T> TryResolveId(const std::string& id);
    // Every binding of T without id, in this container (binding order) then its parents.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll();
    template <class T>
    bool HasBinding() const {
        return HasBindingRaw(typeid(T), nullptr, true);
    }
    template <class T>
    bool HasBindingId(const std::string& id) const {
        return HasBindingRaw(typeid(T), &id, true);
    }

    // --- Instantiation and injection of objects the container does not keep.
    template <class T, class... A>
    std::shared_ptr<T> Instantiate(A&&... extraArgs);
    // Fills the injected members of an existing object now.
    template <class T>
    void Inject(T& object);
    // Registers an object the container did not create; its members are injected at
    // Build() (or at once when built, or earlier when a lookup returns it).
    template <class T>
    void QueueForInject(std::shared_ptr<T> object);

    // --- Engine objects. They stay owned by their scene or asset library.
    // Queues an engine object (a scene object, a data asset) for injection by its dynamic
    // type when registered (see injectable_registry.h), else by T.
    template <class T>
    requires std::is_base_of_v<engine::Object, T>
    void QueueForInject(T* object);
    template <class T>
    requires std::is_base_of_v<engine::Object, T>
    void QueueForInject(const engine::Ref<T>& object) { QueueForInject(object.Get()); }
    // Injects an engine object by its dynamic type; false when that type is not registered.
    bool InjectObject(engine::Object& object);
    // Injects every component of the hierarchy (inactive ones included), parents first.
    void InjectGameObject(engine::GameObject& root);
    // Clones a template through the container: every component of the clone is injected
    // after the hierarchy exists and before any Awake. Returns the clone's root.
    engine::GameObject* InstantiatePrefab(const engine::ObjectTemplate& prefab,
                                          engine::InstantiateOptions options = {});
    engine::GameObject* InstantiatePrefab(const engine::GameObject& original,
                                          engine::InstantiateOptions options = {});
    engine::GameObject* InstantiatePrefab(const engine::ObjectTemplate& prefab,
                                          engine::Transform* parent);
    engine::GameObject* InstantiatePrefab(const engine::ObjectTemplate& prefab,
                                          const engine::Vector3& position,
                                          const engine::Quaternion& rotation,
                                          engine::Transform* parent = nullptr);
    // Clones the object of a template component; returns the clone's counterpart of it.
    template <class T>
    requires std::is_base_of_v<engine::Component, T> T* InstantiatePrefabForComponent(
        const T& original, engine::InstantiateOptions options = {});
    // The same with extra arguments for the returned component's injection methods (exact
    // type, first unused, in the order given); an extra nothing takes is logged as an error.
    // The clone's other components are injected without extras.
    template <class T, class A0, class... A>
    requires std::is_base_of_v<engine::Component, T> T* InstantiatePrefabForComponent(
        const T& original, engine::InstantiateOptions options, A0&& extra, A&&... extras);
    // Clones a template and returns its T (on the root, else the first below), injected
    // with the extra arguments as above; null when the clone holds no T.
    template <class T, class... A>
    requires std::is_base_of_v<engine::Component, T> T* InstantiatePrefabForComponent(
        const engine::ObjectTemplate& prefab, engine::InstantiateOptions options, A&&... extras);
    template <class T, class... A>
    requires std::is_base_of_v<engine::Component, T> T* InstantiatePrefabForComponent(
        const engine::GameObject& original, engine::InstantiateOptions options, A&&... extras);
    // Adds a new T to an object, injected (with the extra arguments) before its Awake.
    template <class T, class... A>
    requires std::is_base_of_v<engine::Component, T> T* InstantiateComponent(
        engine::GameObject& gameObject, A&&... extraArgs);

    // --- Life.
    void Build();
    // Calls every per-frame object once; late bindings are flushed first.
    void Tick();
    // Creates pending late bindings (non-lazy ones, per-frame and disposable lists).
    void FlushBindings();
    // Ends the container: disposes its disposables (latest created first) and releases
    // every service it holds. Idempotent.
    void Dispose();

    State GetState() const { return state_; }
    bool IsBuilt() const { return state_ == State::Built; }
    bool IsDisposed() const { return state_ == State::Disposed; }
    std::size_t TickableCount() const { return tickables_.size(); }
    std::size_t DisposableCount() const { return disposables_.size(); }

    // Internal entry points of the templates above.
    std::shared_ptr<void> ResolveRequest(const detail::Request& request);
    std::vector<std::shared_ptr<void>> ResolveListRequest(const detail::Request& request);
    void Commit(detail::PendingBinding binding) noexcept;
    using InjectFn = void (*)(Container&, void*);
    void QueueRaw(std::shared_ptr<void> keepAlive, detail::EngineHandle handle, void* object,
                  InjectFn inject, const std::string* name);

  private:
    struct Binding {
        detail::ContractEntry contract;
        std::optional<std::string> id;
        std::shared_ptr<detail::Provider> provider;
    };
    struct Queued {
        std::shared_ptr<void> keepAlive;
        detail::EngineHandle handle;
        void* object;
        InjectFn inject;
        const std::string* name;
        bool done;
    };
    struct DisposableEntry {
        std::shared_ptr<IDisposable> object;
        detail::EngineHandle handle;
        std::uint64_t seq;
    };
    struct TickableEntry {
        std::shared_ptr<ITickable> object;
        detail::EngineHandle handle;
    };

    bool HasBindingRaw(std::type_index contract, const std::string* id, bool includeParents) const;
    std::vector<Binding> Matches(std::type_index contract, const std::string* id) const;
    std::shared_ptr<void> Provide(const Binding& binding, const detail::Request& request);
    std::shared_ptr<void> Obtain(detail::Provider& provider, const detail::Request& request);
    void CreateNonLazy(const Binding& binding);
    void CollectLists(const Binding& binding);
    void InjectQueued(Queued& entry);
    void InjectIfQueued(const void* object);
    void FlushOwnLateBindings();
    void FlushAncestors();
    void CheckUsable(const detail::Request& request) const;
    engine::InstantiateHook InjectionHook(engine::InstantiateHook next);
    // Clones `original`; the component `pick` chooses (the counterpart of `wanted` when one
    // is given) is injected by `injectPicked`, every other one as usual.
    using PickFn = engine::Component* (*)(engine::GameObject& root);
    engine::Component* CloneWithPicked(const engine::GameObject& original,
                                       engine::InstantiateOptions options,
                                       const engine::Component* wanted, PickFn pick,
                                       const std::function<void(engine::Component&)>& injectPicked);
    template <class T>
    std::function<void(engine::Component&)> ExtrasInjector(ExtraArgs& extras);
    std::string MissingMessage(const detail::Request& request) const;

    std::shared_ptr<Container> parent_;
    State state_ = State::Installing;
    std::vector<Binding> bindings_;
    std::unordered_map<std::type_index, std::vector<std::size_t>> byContract_;
    std::unordered_map<std::type_index, std::shared_ptr<detail::SingleSlot>> singles_;
    std::vector<std::size_t> lateBindings_;  // indices into bindings_, committed after Build
    std::vector<Queued> queue_;
    std::vector<TickableEntry> tickables_;
    std::vector<DisposableEntry> disposables_;
    std::unordered_set<const void*> collectedTickables_;
    std::unordered_set<const void*> collectedDisposables_;
    std::unordered_map<const void*, std::uint64_t> creationSeq_;
    std::uint64_t seq_ = 0;
};

// The container's instantiator, as the game's types name it.
using IInstantiator = Container;

}  // namespace pev::di

#include "platform/di/binding_builder.h"

namespace pev::di {

template <class T>
BindingBuilder<T, TypeList<T>> Container::Bind() {
    return BindingBuilder<T, TypeList<T>>(*this);
}

template <class T>
BindingBuilder<T, typename detail::Concat<TypeList<T>, InterfacesOf<T>>::type>
Container::BindInterfacesAndSelfTo() {
    return BindingBuilder<T, typename detail::Concat<TypeList<T>, InterfacesOf<T>>::type>(*this);
}

template <class T>
BindingBuilder<T, InterfacesOf<T>> Container::BindInterfacesTo() {
    return BindingBuilder<T, InterfacesOf<T>>(*this);
}

template <class T>
BindingBuilder<T, TypeList<T>> Container::BindInstance(std::shared_ptr<T> instance) {
    BindingBuilder<T, TypeList<T>> builder(*this);
    builder.FromInstance(std::move(instance));
    return builder;
}

template <class T>
std::shared_ptr<T> Container::Resolve() {
    return std::static_pointer_cast<T>(
        ResolveRequest({typeid(T), &TypeName<T>(), nullptr, false, typeid(void)}));
}

template <class T>
std::shared_ptr<T> Container::ResolveId(const std::string& id) {
    return std::static_pointer_cast<T>(
        ResolveRequest({typeid(T), &TypeName<T>(), &id, false, typeid(void)}));
}

template <class T>
std::shared_ptr<T> Container::TryResolve() {
    return std::static_pointer_cast<T>(
        ResolveRequest({typeid(T), &TypeName<T>(), nullptr, true, typeid(void)}));
}

template <class T>
std::shared_ptr<T> Container::TryResolveId(const std::string& id) {
    return std::static_pointer_cast<T>(
        ResolveRequest({typeid(T), &TypeName<T>(), &id, true, typeid(void)}));
}

template <class T>
std::vector<std::shared_ptr<T>> Container::ResolveAll() {
    auto raws = ResolveListRequest({typeid(T), &TypeName<T>(), nullptr, true, typeid(void)});
    std::vector<std::shared_ptr<T>> list;
    list.reserve(raws.size());
    for (auto& raw : raws) list.push_back(std::static_pointer_cast<T>(raw));
    return list;
}

template <class T, class... A>
std::shared_ptr<T> Container::Instantiate(A&&... extraArgs) {
    detail::BuildScope scope(typeid(T), nullptr);
    auto extras = ExtraArgs::Of(std::forward<A>(extraArgs)...);
    return ConstructObject<T>(*this, extras);
}

template <class T>
void Container::Inject(T& object) {
    detail::BuildScope scope(typeid(T), nullptr);
    ExtraArgs none;
    InjectMembers(object, *this, none);
}

template <class T>
requires std::is_base_of_v<engine::Object, T>
void Container::QueueForInject(T* object) {
    if (!object) return;
    QueueRaw(
        nullptr, object->Handle(), const_cast<std::remove_const_t<T>*>(object),
        [](Container& container, void* target) {
            auto& typed = *static_cast<T*>(target);
            if (!container.InjectObject(typed)) container.Inject(typed);
        },
        &TypeName<T>());
}

template <class T>
requires std::is_base_of_v<engine::Component, T> T* Container::InstantiatePrefabForComponent(
    const T& original, engine::InstantiateOptions options) {
    options.beforeAwake = InjectionHook(std::move(options.beforeAwake));
    return engine::Instantiate(original, options);
}

template <class T>
std::function<void(engine::Component&)> Container::ExtrasInjector(ExtraArgs& extras) {
    return [this, &extras](engine::Component& picked) {
        auto& component = static_cast<T&>(picked);
        detail::BuildScope scope(typeid(T), nullptr);
        InjectMembers(component, *this, extras);
        for (const auto& name : extras.UnusedTypeNames())
            engine::Debug::LogError("Extra argument of type '" + name +
                                        "' is taken by no injected parameter of '" + TypeName<T>() +
                                        "'",
                                    &component);
    };
}

template <class T, class A0, class... A>
requires std::is_base_of_v<engine::Component, T> T* Container::InstantiatePrefabForComponent(
    const T& original, engine::InstantiateOptions options, A0&& extra, A&&... extras) {
    auto args = ExtraArgs::Of(std::forward<A0>(extra), std::forward<A>(extras)...);
    return dynamic_cast<T*>(CloneWithPicked(*original.gameObject(), std::move(options), &original,
                                            nullptr, ExtrasInjector<T>(args)));
}

template <class T, class... A>
requires std::is_base_of_v<engine::Component, T> T* Container::InstantiatePrefabForComponent(
    const engine::GameObject& original, engine::InstantiateOptions options, A&&... extras) {
    auto args = ExtraArgs::Of(std::forward<A>(extras)...);
    PickFn pick = [](engine::GameObject& root) -> engine::Component* {
        if (auto* onRoot = root.GetComponent<T>()) return onRoot;
        return root.GetComponentInChildren<T>(true);
    };
    return dynamic_cast<T*>(
        CloneWithPicked(original, std::move(options), nullptr, pick, ExtrasInjector<T>(args)));
}

template <class T, class... A>
requires std::is_base_of_v<engine::Component, T> T* Container::InstantiatePrefabForComponent(
    const engine::ObjectTemplate& prefab, engine::InstantiateOptions options, A&&... extras) {
    if (!prefab.root()) {
        engine::Debug::LogError("Template '" + prefab.name() + "' is empty");
        return nullptr;
    }
    return InstantiatePrefabForComponent<T>(*prefab.root(), std::move(options),
                                            std::forward<A>(extras)...);
}

template <class T, class... A>
requires std::is_base_of_v<engine::Component, T> T* Container::InstantiateComponent(
    engine::GameObject& gameObject, A&&... extraArgs) {
    auto extras = ExtraArgs::Of(std::forward<A>(extraArgs)...);
    return gameObject.AddComponent<T>([this, &extras](T& component) {
        // A failed injection is reported and the component still wakes, uninjected.
        try {
            detail::BuildScope scope(typeid(T), nullptr);
            InjectMembers(component, *this, extras);
        } catch (const std::exception& e) {
            engine::Debug::LogException(e, &component);
        }
    });
}

template <class T>
void Container::QueueForInject(std::shared_ptr<T> object) {
    if (!object) return;
    void* raw = const_cast<std::remove_const_t<T>*>(object.get());
    auto handle = detail::HandleOfPointer(object.get());
    QueueRaw(
        std::move(object), std::move(handle), raw,
        [](Container& container, void* target) { container.Inject(*static_cast<T*>(target)); },
        &TypeName<T>());
}

}  // namespace pev::di
