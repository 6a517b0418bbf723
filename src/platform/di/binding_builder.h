#pragma once

// Included by container.h; not meant to be included alone.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/di/binding.h"
#include "platform/di/extra_args.h"
#include "platform/di/injection.h"
#include "platform/di/injection_context.h"
#include "platform/di/type_name.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/runtime.h"

namespace pev::di {

class Container;

namespace detail {
void ReportBindingFault(const std::string& message) noexcept;
}

// One binding statement, read left to right like a row of a binding table:
//
//     Container.Bind<AudioController>().To<MiddlewareAudioController>().AsSingle().NonLazy().WithArguments(audio);
//
// The binding is registered when the statement ends (when the builder is destroyed).
// Defaults: constructed by the container, no scope (a new object per lookup; a given
// instance is always itself), lazy, no id.
template <class C, class... I>
class BindingBuilder<C, TypeList<I...>> {
    static_assert(detail::AllBases<C, TypeList<I...>>::value || (std::is_same_v<C, I> && ...),
                  "the concrete type must derive from every contract it is bound under");

  public:
    explicit BindingBuilder(Container& container) : container_(&container) {}
    BindingBuilder(Container& container, detail::PendingBinding state, ExtraArgs args, bool hasArgs,
                   bool hasSource)
        : container_(&container),
          state_(std::move(state)),
          args_(std::move(args)),
          hasArgs_(hasArgs),
          hasSource_(hasSource) {}
    BindingBuilder(BindingBuilder&& other) noexcept
        : container_(other.container_),
          state_(std::move(other.state_)),
          args_(std::move(other.args_)),
          hasArgs_(other.hasArgs_),
          hasSource_(other.hasSource_),
          active_(std::exchange(other.active_, false)) {}
    BindingBuilder(const BindingBuilder&) = delete;
    BindingBuilder& operator=(const BindingBuilder&) = delete;
    BindingBuilder& operator=(BindingBuilder&&) = delete;
    ~BindingBuilder() { Commit(); }

    // The concrete type behind the contract.
    template <class D>
    BindingBuilder<D, TypeList<I...>> To() {
        static_assert((std::is_base_of_v<I, D> && ...), "To<D>: D must derive from the contract");
        if (hasSource_)
            detail::ReportBindingFault("To<" + TypeName<D>() + "> must come before the source");
        active_ = false;
        return BindingBuilder<D, TypeList<I...>>(*container_, std::move(state_), std::move(args_),
                                                 hasArgs_, hasSource_);
    }

    BindingBuilder& WithId(std::string id) {
        state_.id = std::move(id);
        return *this;
    }
    // One instance of the concrete type in this container, shared by its single bindings.
    BindingBuilder& AsSingle() {
        state_.provider->scope = detail::Scope::Single;
        return *this;
    }
    // One instance for this binding.
    BindingBuilder& AsCached() {
        state_.provider->scope = detail::Scope::Cached;
        return *this;
    }
    // A new object for every lookup.
    BindingBuilder& AsTransient() {
        state_.provider->scope = detail::Scope::Transient;
        return *this;
    }
    // Created when the container is built, after all installers ran.
    BindingBuilder& NonLazy() {
        state_.provider->nonLazy = true;
        return *this;
    }
    BindingBuilder& Lazy() {
        state_.provider->nonLazy = false;
        return *this;
    }
    // Dropped when the contract is already bound in this container (same id).
    BindingBuilder& IfNotBound() {
        state_.ifNotBound = true;
        return *this;
    }

    // Extra constructor arguments, matched to parameters by type, in order.
    template <class... A>
    BindingBuilder& WithArguments(A&&... args) {
        (args_.Add(std::forward<A>(args)), ...);
        hasArgs_ = true;
        return *this;
    }

    // The given object.
    BindingBuilder& FromInstance(std::shared_ptr<C> instance) {
        if (!instance) {
            detail::ReportBindingFault("FromInstance of '" + TypeName<C>() +
                                       "' was given no object");
            active_ = false;
            return *this;
        }
        SetSource(detail::SourceKind::Instance);
        state_.provider->handle = detail::HandleOfPointer(instance.get());
        state_.provider->instance = std::move(instance);
        return *this;
    }
    // An engine object (a scene object, a component, a data asset); it is not owned.
    BindingBuilder& FromInstance(C* object) requires std::is_polymorphic_v<C> {
        auto pointer = detail::EnginePtr(object);
        if (object && !pointer) {
            detail::ReportBindingFault("FromInstance of '" + TypeName<C>() +
                                       "' was given a pointer to a non-engine object");
            active_ = false;
            return *this;
        }
        return FromInstance(std::move(pointer));
    }
    BindingBuilder& FromInstance(const engine::Ref<C>& object) requires std::is_polymorphic_v<C> {
        return FromInstance(object.Get());
    }
    // A plain value (a vector, a text), kept by the container.
    template <class V>
    requires(!detail::IsSharedPtr<std::decay_t<V>>::value && !std::is_abstract_v<C> &&
             std::is_constructible_v<C, V&&>) BindingBuilder& FromInstance(V&& value) {
        return FromInstance(std::make_shared<C>(std::forward<V>(value)));
    }

    // A factory receiving the injection context: f(InjectionContext&) -> std::shared_ptr<X>
    // (X derived from the concrete type) or a value of the concrete type.
    template <class F>
    BindingBuilder& FromMethod(F factory) {
        SetSource(detail::SourceKind::Method);
        state_.provider->create =
            [factory = std::move(factory)](InjectionContext& context) -> std::shared_ptr<void> {
            return ToConcrete(std::invoke(factory, context));
        };
        return *this;
    }

    // Resolves TObj and returns one of its members: getter(TObj&) -> std::shared_ptr<X>,
    // X& or X*; a reference is kept alive by the resolved object.
    template <class TObj, class G>
    BindingBuilder& FromResolveGetter(G getter) {
        return FromResolveGetterImpl<TObj>(std::nullopt, std::move(getter));
    }
    template <class TObj, class G>
    BindingBuilder& FromResolveGetter(std::string objectId, G getter) {
        return FromResolveGetterImpl<TObj>(std::move(objectId), std::move(getter));
    }

    // Run once the instance is created and injected: f(InjectionContext&, C&) or f(C&).
    template <class F>
    BindingBuilder& OnInstantiated(F callback) {
        state_.provider->callbacks.push_back(
            [callback = std::move(callback)](InjectionContext& context,
                                             const std::shared_ptr<void>& object) {
                C& typed = *static_cast<C*>(object.get());
                if constexpr (std::is_invocable_v<F&, InjectionContext&, C&>) {
                    callback(context, typed);
                } else {
                    callback(typed);
                }
            });
        return *this;
    }

    // A new C component added to the object through the container, injected before its Awake.
    BindingBuilder& FromNewComponentOn(
        engine::GameObject* gameObject) requires std::is_base_of_v<engine::Component, C> {
        SetSource(detail::SourceKind::Component);
        state_.provider->create = [target = engine::Ref<engine::GameObject>(gameObject)](
                                      InjectionContext& context) -> std::shared_ptr<void> {
            if (!target)
                throw ResolveError("The object to add '" + TypeName<C>() +
                                   "' to was destroyed or not set");
            return detail::EnginePtr(context.Container().template InstantiateComponent<C>(*target));
        };
        return *this;
    }
    // A clone of the template made through the container (every component injected); the
    // bound object is the clone's C, on its root or else below it.
    BindingBuilder& FromComponentInNewPrefab(
        const engine::ObjectTemplate* prefab) requires std::is_polymorphic_v<C> {
        SetSource(detail::SourceKind::Component);
        state_.provider->create = [prefab = engine::Ref<const engine::ObjectTemplate>(prefab)](
                                      InjectionContext& context) -> std::shared_ptr<void> {
            if (!prefab) throw ResolveError("The template for '" + TypeName<C>() + "' is not set");
            return FindOnClone(context.Container().InstantiatePrefab(*prefab));
        };
        return *this;
    }
    BindingBuilder& FromComponentInNewPrefab(
        const engine::GameObject* original) requires std::is_polymorphic_v<C> {
        SetSource(detail::SourceKind::Component);
        state_.provider->create = [original = engine::Ref<const engine::GameObject>(original)](
                                      InjectionContext& context) -> std::shared_ptr<void> {
            if (!original)
                throw ResolveError("The template for '" + TypeName<C>() + "' is not set");
            return FindOnClone(context.Container().InstantiatePrefab(*original));
        };
        return *this;
    }
    // The first C in the loaded scenes, looked up now, at installation.
    BindingBuilder& FromComponentInScene(
        bool includeInactive = false) requires std::is_polymorphic_v<C> {
        auto* runtime = engine::Runtime::Current();
        C* found = runtime ? runtime->template FindFirstObjectOfType<C>(includeInactive) : nullptr;
        if (!found) {
            detail::ReportBindingFault("no '" + TypeName<C>() + "' found in the loaded scenes");
            active_ = false;
            return *this;
        }
        return FromInstance(found);
    }

    // For sources defined elsewhere (engine components): a creation function returning
    // the concrete object (already injected).
    BindingBuilder& FromCreator(detail::SourceKind kind, detail::CreateFn create) {
        SetSource(kind);
        state_.provider->create = std::move(create);
        return *this;
    }

    Container& TargetContainer() const { return *container_; }

  private:
    static std::shared_ptr<void> FindOnClone(engine::GameObject* clone) {
        if (!clone) return nullptr;
        C* found = clone->GetComponent<C>();
        if (!found) found = clone->GetComponentInChildren<C>(true);
        if (!found)
            throw ResolveError("The clone of '" + clone->name() + "' has no '" + TypeName<C>() +
                               "'");
        return detail::EnginePtr(found);
    }

    template <class R>
    static std::shared_ptr<void> ToConcrete(R&& result) {
        using V = std::decay_t<R>;
        if constexpr (detail::IsSharedPtr<V>::value) {
            std::shared_ptr<C> typed = std::forward<R>(result);
            return typed;
        } else if constexpr (std::is_pointer_v<V>) {
            // Only engine objects come as plain pointers: they stay owned by their scene.
            C* typed = result;
            return detail::EnginePtr(typed);
        } else if constexpr (detail::IsRef<V>::value) {
            C* typed = result.Get();
            return detail::EnginePtr(typed);
        } else {
            return std::make_shared<C>(std::forward<R>(result));
        }
    }

    template <class TObj, class G>
    BindingBuilder& FromResolveGetterImpl(std::optional<std::string> objectId, G getter) {
        SetSource(detail::SourceKind::ResolveGetter);
        state_.provider->create = [objectId = std::move(objectId), getter = std::move(getter)](
                                      InjectionContext& context) -> std::shared_ptr<void> {
            auto owner = objectId ? context.Container().template ResolveId<TObj>(*objectId)
                                  : context.Container().template Resolve<TObj>();
            decltype(auto) member = std::invoke(getter, *owner);
            using M = decltype(member);
            using V = std::remove_cvref_t<M>;
            if constexpr (detail::IsSharedPtr<V>::value) {
                std::shared_ptr<C> typed = member;
                return typed;
            } else if constexpr (std::is_pointer_v<V>) {
                if (!member) return nullptr;
                std::shared_ptr<C> typed(owner, static_cast<C*>(member));
                return typed;
            } else {
                static_assert(std::is_lvalue_reference_v<M>,
                              "the getter must return a shared_ptr, a pointer or a reference");
                std::shared_ptr<C> typed(owner, static_cast<C*>(&member));
                return typed;
            }
        };
        return *this;
    }

    void SetSource(detail::SourceKind kind) {
        if (hasSource_)
            detail::ReportBindingFault("binding of '" + TypeName<C>() + "' was given two sources");
        hasSource_ = true;
        state_.provider->kind = kind;
    }

    void Commit() noexcept {
        if (!active_) return;
        active_ = false;
        auto& provider = *state_.provider;
        provider.handleOf = detail::HandleOf<C>();
        provider.concrete = typeid(C);
        provider.concreteName = &TypeName<C>();
        if (!hasSource_) {
            provider.kind = detail::SourceKind::Construct;
            if constexpr (!std::is_abstract_v<C> && (InjectAccess::HasConstructor<C>() ||
                                                     std::is_default_constructible_v<C>)) {
                provider.create =
                    [args = std::move(args_)](InjectionContext& context) -> std::shared_ptr<void> {
                    ExtraArgs extras = args;
                    return ConstructObject<C>(context.Container(), extras);
                };
            } else {
                detail::ReportBindingFault("binding of '" + TypeName<C>() +
                                           "' has no source and the container cannot construct it");
                return;
            }
        } else if (hasArgs_) {
            detail::ReportBindingFault(
                "WithArguments of '" + TypeName<C>() +
                "' ignored: only a constructed binding takes extra arguments");
        }
        state_.contracts = {
            detail::ContractEntry{typeid(I), &TypeName<I>(), &detail::Upcast<C, I>}...};
        container_->Commit(std::move(state_));
    }

    Container* container_;
    detail::PendingBinding state_;
    ExtraArgs args_;
    bool hasArgs_ = false;
    bool hasSource_ = false;
    bool active_ = true;
};

}  // namespace pev::di
