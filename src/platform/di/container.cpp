/*
 * Records bindings, builds the objects behind them on demand and tears them down again, walking
 * from a container up its parents for each lookup. Commit stores one entry per contract, all
 * sharing one provider; a request finds entries through Matches, then Provide calls Obtain, which
 * returns the cached object or runs the creator, and upcasts the result. Creating an object may
 * call back into the container to resolve, bind or queue more, so loops here use indices, copies
 * or swapped-out lists. The state decides how a new binding is treated: Build picks it up while it
 * runs, later ones wait in lateBindings_ for the next lookup, tick or flush, and a disposed
 * container refuses it.
 */
#include "platform/di/container.h"

#include <algorithm>
#include <exception>

#include "platform/di/injectable_registry.h"
#include "platform/engine/debug.h"

namespace pev::di {

namespace {

// One object under construction. The key identifies the source being built and is what cycle
// detection compares; a null key only adds the type to error chains.
struct BuildFrame {
    std::type_index type;
    const void* key;
};

// The types being built on this thread, outermost first: the chain named in errors.
thread_local std::vector<BuildFrame> buildStack;

std::string IdText(const std::string* id) {
    return id ? " with id \"" + *id + "\"" : std::string();
}

// Asking without an id matches only bindings without one, so an object bound with id "a" is not
// found by a plain lookup, nor the reverse.
bool SameId(const std::optional<std::string>& bound, const std::string* asked) {
    if (!asked) return !bound.has_value();
    return bound.has_value() && *bound == *asked;
}

void LogFault(const std::exception& e) {
    engine::Debug::LogException(e);
}

}  // namespace

namespace detail {

// Throws before pushing when the same key is already on the stack. If A needs B and B needs A, the
// stack holds A, B when A is entered again, giving "Circular dependency: A -> B -> A". Keys are
// compared rather than types, so two separate sources of one type may nest.
BuildScope::BuildScope(std::type_index type, const void* key) {
    if (key) {
        for (const auto& frame : buildStack) {
            if (frame.key == key) {
                std::string chain;
                for (const auto& f : buildStack) chain += TypeName(f.type) + " -> ";
                throw ResolveError("Circular dependency: " + chain + TypeName(type));
            }
        }
    }
    buildStack.push_back({type, key});
    pushed_ = true;
}

// Scopes must nest strictly, since the last frame is removed whatever it holds. A constructor that
// threw has pushed nothing, and its destructor does not run.
BuildScope::~BuildScope() {
    if (pushed_) buildStack.pop_back();
}

std::string BuildChain() {
    std::string chain;
    for (const auto& frame : buildStack)
        chain += (chain.empty() ? "" : " -> ") + TypeName(frame.type);
    return chain;
}

std::shared_ptr<void> ResolveOne(Container& container, const Request& request) {
    return container.ResolveRequest(request);
}

std::vector<std::shared_ptr<void>> ResolveList(Container& container, const Request& request) {
    return container.ResolveListRequest(request);
}

// Building the text can itself throw, for example when memory runs out; that is swallowed so a
// noexcept caller is not terminated.
void ReportBindingFault(const std::string& message) noexcept {
    try {
        engine::Debug::LogError("Binding ignored: " + message);
    } catch (...) {
    }
}

}  // namespace detail

// The container has to be owned by a shared_ptr, because shared_from_this is used for
// sub-containers and for resolving the container itself.
std::shared_ptr<Container> Container::Create(std::shared_ptr<Container> parent) {
    return std::make_shared<Container>(std::move(parent));
}

// The child keeps its parent alive, but the parent keeps no link to the child. Disposing the
// parent leaves the child undisposed, and its lookups fail once they reach the parent.
std::shared_ptr<Container> Container::CreateSubContainer() {
    return Create(shared_from_this());
}

Container::Container(std::shared_ptr<Container> parent) : parent_(std::move(parent)) {}

// Dispose catches only std::exception from services, so anything else is stopped here, where
// leaving a destructor would terminate the program.
Container::~Container() {
    try {
        Dispose();
    } catch (...) {
    }
}

std::vector<std::shared_ptr<Container>> Container::ParentContainers() const {
    std::vector<std::shared_ptr<Container>> parents;
    for (auto p = parent_; p; p = p->parent_) parents.push_back(p);
    return parents;
}

// Turns a finished binding statement into entries. It cannot report failure to its caller: a
// standard exception is logged instead.
void Container::Commit(detail::PendingBinding binding) noexcept {
    try {
        if (state_ == State::Disposed) {
            detail::ReportBindingFault("the container of '" + *binding.provider->concreteName +
                                       "' was disposed");
            return;
        }
        // A binding with no contracts is dropped whole, so even a non-lazy one creates nothing.
        if (binding.contracts.empty()) return;
        const std::string* id = binding.id ? &*binding.id : nullptr;
        // Only this container is checked, so a parent's binding does not prevent one here. One
        // contract already bound under the same id drops the whole statement, including its other
        // contracts.
        if (binding.ifNotBound) {
            for (const auto& contract : binding.contracts) {
                if (HasBindingRaw(contract.type, id, false)) return;
            }
        }
        auto provider = binding.provider;
        // Separate statements that construct the same concrete type as a single share one slot,
        // and so one object. The first statement's creator is kept; callbacks of later ones are
        // added to it.
        if (provider->kind == detail::SourceKind::Construct &&
            provider->scope == detail::Scope::Single) {
            auto& slot = singles_[provider->concrete];
            if (!slot) {
                slot = std::make_shared<detail::SingleSlot>();
                slot->create = provider->create;
            }
            for (auto& callback : provider->callbacks) slot->callbacks.push_back(callback);
            provider->single = slot;
        }
        for (auto& contract : binding.contracts) {
            // The index is taken before the push below, so it names the entry about to be added.
            // Entries are only appended until disposal, which keeps stored indices valid.
            byContract_[contract.type].push_back(bindings_.size());
            if (state_ == State::Built) lateBindings_.push_back(bindings_.size());
            bindings_.push_back(Binding{contract, binding.id, provider});
        }
    } catch (const std::exception& e) {
        LogFault(e);
    }
}

void Container::QueueRaw(std::shared_ptr<void> keepAlive, detail::EngineHandle handle, void* object,
                         InjectFn inject, const std::string* name) {
    if (state_ == State::Disposed || !object) return;
    queue_.push_back(Queued{std::move(keepAlive), std::move(handle), object, inject, name, false});
    // Once built, no later pass would drain the queue, so the entry is injected now. It is copied
    // and removed first, because the injection may queue further objects and move the vector's
    // storage.
    if (state_ == State::Built) {
        Queued entry = queue_.back();
        queue_.pop_back();
        InjectQueued(entry);
    }
}

bool Container::HasBindingRaw(std::type_index contract, const std::string* id,
                              bool includeParents) const {
    for (const Container* c = this; c; c = includeParents ? c->parent_.get() : nullptr) {
        auto it = c->byContract_.find(contract);
        if (it != c->byContract_.end()) {
            for (auto index : it->second) {
                if (SameId(c->bindings_[index].id, id)) return true;
            }
        }
    }
    return false;
}

// Returns copies, so building one match may commit new bindings without invalidating the rest. The
// order is binding order.
std::vector<Container::Binding> Container::Matches(std::type_index contract,
                                                   const std::string* id) const {
    std::vector<Binding> found;
    auto it = byContract_.find(contract);
    if (it == byContract_.end()) return found;
    for (auto index : it->second) {
        if (SameId(bindings_[index].id, id)) found.push_back(bindings_[index]);
    }
    return found;
}

void Container::CheckUsable(const detail::Request& request) const {
    if (state_ == State::Disposed) {
        throw ResolveError("Cannot resolve '" + *request.contractName +
                           "': its container was disposed");
    }
}

// Adds the build chain and the ids under which the contract is bound. Asking for Foo without an id
// when it is bound as "a" and "b" gives: No binding found for 'Foo' (bound only with: "a", "b").
std::string Container::MissingMessage(const detail::Request& request) const {
    std::string message =
        "No binding found for '" + *request.contractName + "'" + IdText(request.id);
    auto chain = detail::BuildChain();
    if (!chain.empty()) message += " while building " + chain;
    std::vector<std::string> otherIds;
    for (const Container* c = this; c; c = c->parent_.get()) {
        auto it = c->byContract_.find(request.contract);
        if (it == c->byContract_.end()) continue;
        for (auto index : it->second) {
            const auto& bound = c->bindings_[index].id;
            otherIds.push_back(bound ? "\"" + *bound + "\"" : std::string("no id"));
        }
    }
    if (!otherIds.empty()) {
        std::string list;
        for (const auto& s : otherIds) list += (list.empty() ? "" : ", ") + s;
        message += " (bound only with: " + list + ")";
    }
    return message;
}

// The nearest container with a match wins, and its match hides those of its parents. Two matches
// in one container throw even for an optional request; optional covers only a missing binding or
// an object that is gone or null.
std::shared_ptr<void> Container::ResolveRequest(const detail::Request& request) {
    CheckUsable(request);
    // Asking for Container without an id gives the container where the lookup began, before any
    // binding is consulted.
    if (request.contract == std::type_index(typeid(Container)) && !request.id)
        return shared_from_this();
    for (Container* c = this; c; c = c->parent_.get()) {
        c->CheckUsable(request);
        c->FlushOwnLateBindings();
        auto found = c->Matches(request.contract, request.id);
        // Provide runs on the container that owns the binding, so a parent's object gets its
        // dependencies from the parent and not from the child that asked.
        if (found.size() == 1) return c->Provide(found.front(), request);
        if (found.size() > 1) {
            std::string message = "Found " + std::to_string(found.size()) + " bindings for '" +
                                  *request.contractName + "'" + IdText(request.id) +
                                  " where one was expected";
            auto chain = detail::BuildChain();
            if (!chain.empty()) message += " while building " + chain;
            throw ResolveError(message);
        }
    }
    if (request.optional) return nullptr;
    throw ResolveError(MissingMessage(request));
}

// Unlike a single lookup, this goes on through every parent after a match. An object reachable
// through two matching bindings appears twice.
std::vector<std::shared_ptr<void>> Container::ResolveListRequest(const detail::Request& request) {
    CheckUsable(request);
    std::vector<std::shared_ptr<void>> list;
    for (Container* c = this; c; c = c->parent_.get()) {
        c->CheckUsable(request);
        c->FlushOwnLateBindings();
        for (const auto& binding : c->Matches(request.contract, request.id)) {
            // A destroyed engine object drops out of the list.
            if (auto object = c->Provide(binding, request)) list.push_back(std::move(object));
        }
    }
    return list;
}

std::shared_ptr<void> Container::Provide(const Binding& binding, const detail::Request& request) {
    auto object = Obtain(*binding.provider, request);
    if (!object && request.optional) return nullptr;
    if (!object) {
        throw ResolveError("The source of '" + *binding.contract.name + "'" + IdText(request.id) +
                           " gave no object");
    }
    // The cached pointer is to the concrete type, while callers cast void straight to the contract
    // type. With several base classes these addresses can differ, so this conversion must stay.
    return binding.contract.upcast(object);
}

// Returns the cached object or creates it. Each cached path first checks whether the engine object
// behind it was destroyed; then an optional request gets null and any other throws, and no
// replacement is created.
std::shared_ptr<void> Container::Obtain(detail::Provider& provider,
                                        const detail::Request& request) {
    using detail::Scope;
    using detail::SourceKind;
    auto gone = [&]() -> std::shared_ptr<void> {
        if (request.optional) return nullptr;
        throw ResolveError("The object bound to '" + *request.contractName + "'" +
                           IdText(request.id) + " was destroyed");
    };
    if (provider.kind == SourceKind::Instance) {
        if (detail::Gone(provider.handle)) return gone();
        // A given object may still await injection in Build's queue. Injecting it now means the
        // caller does not receive it with empty members.
        InjectIfQueued(provider.instance.get());
        return provider.instance;
    }
    detail::SingleSlot* slot = provider.single.get();
    // A slot is shared between providers, so the object may have been created through another
    // binding of the same concrete type.
    if (slot && slot->object) return detail::Gone(slot->handle) ? gone() : slot->object;
    if (!slot && provider.scope != Scope::Transient && provider.instance) {
        return detail::Gone(provider.handle) ? gone() : provider.instance;
    }

    // Re-entering the same source while it builds can only recurse forever: a cycle.
    const void* key = slot ? static_cast<const void*>(slot) : static_cast<const void*>(&provider);
    detail::BuildScope scope(provider.concrete, key);
    InjectionContext context(*this, request.contract, request.id, request.optional,
                             request.objectType);
    // A shared slot runs its own creator, which may come from an earlier statement than this
    // provider.
    auto& create = slot ? slot->create : provider.create;
    auto object = create(context);
    // A null result is not cached and runs no callbacks, so the next request calls the creator
    // again.
    if (!object) return nullptr;
    auto handle = provider.handleOf ? provider.handleOf(object) : nullptr;
    if (slot) {
        // Cached before the callbacks run, so a callback that resolves this type again gets the
        // object instead of a circular dependency error.
        slot->object = object;
        slot->handle = handle;
        // Numbered after the creator returns, so dependencies built along the way come first. If A
        // needs B, B gets 1 and A gets 2, and Dispose ends A before B.
        creationSeq_[object.get()] = ++seq_;
    } else if (provider.scope != Scope::Transient) {
        provider.instance = object;
        provider.handle = handle;
        creationSeq_[object.get()] = ++seq_;
    }
    for (auto& callback : slot ? slot->callbacks : provider.callbacks) callback(context, object);
    return object;
}

// Goes to Obtain directly, as only the creation matters and no contract pointer is needed. A
// failure is logged so the remaining bindings are still created.
void Container::CreateNonLazy(const Binding& binding) {
    try {
        detail::Request request{binding.contract.type, binding.contract.name,
                                binding.id ? &*binding.id : nullptr, false, typeid(void)};
        Obtain(*binding.provider, request);
    } catch (const std::exception& e) {
        LogFault(e);
    }
}

// Acts only on entries whose contract is exactly IDisposable or ITickable; a type that implements
// them but is not bound under them is not collected. Collecting resolves the entry, so lazy
// objects are created here too.
void Container::CollectLists(const Binding& binding) {
    const bool disposable = binding.contract.type == std::type_index(typeid(IDisposable));
    const bool tickable = binding.contract.type == std::type_index(typeid(ITickable));
    if (!disposable && !tickable) return;
    try {
        detail::Request request{binding.contract.type, binding.contract.name,
                                binding.id ? &*binding.id : nullptr, false, typeid(void)};
        auto object = Provide(binding, request);
        const auto& provider = *binding.provider;
        // Creation numbers are stored under the concrete address, which may differ from the
        // interface address in object, so the cached concrete pointer is fetched for the search
        // below.
        auto concrete = provider.single ? provider.single->object : provider.instance;
        // An object bound as disposable by several statements is listed once, keyed by its
        // interface address.
        if (disposable && collectedDisposables_.insert(object.get()).second) {
            auto it = creationSeq_.find(concrete ? concrete.get() : nullptr);
            auto typed = std::static_pointer_cast<IDisposable>(object);
            auto handle = detail::HandleOfPointer(typed.get());
            // Objects without a creation number, such as given instances and transients, are
            // numbered when collected. They are therefore disposed before everything created
            // earlier.
            disposables_.push_back({std::move(typed), std::move(handle),
                                    it != creationSeq_.end() ? it->second : ++seq_});
        }
        if (tickable && collectedTickables_.insert(object.get()).second) {
            auto typed = std::static_pointer_cast<ITickable>(object);
            auto handle = detail::HandleOfPointer(typed.get());
            tickables_.push_back({std::move(typed), std::move(handle)});
        }
    } catch (const std::exception& e) {
        LogFault(e);
    }
}

void Container::InjectQueued(Queued& entry) {
    if (entry.done) return;
    // Marked before injecting, so a nested call on the same entry returns at once.
    entry.done = true;
    if (detail::Gone(entry.handle)) return;
    try {
        entry.inject(*this, entry.object);
    } catch (const std::exception& e) {
        LogFault(e);
    }
}

// Lets a lookup during Build inject a queued object ahead of its turn. Errors go to the requester
// here, while InjectQueued logs them.
void Container::InjectIfQueued(const void* object) {
    if (!object) return;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (queue_[i].object == object && !queue_[i].done) {
            // Set before the call, so objects that refer to each other do not inject one another
            // endlessly and Build's later pass skips this entry.
            queue_[i].done = true;
            if (detail::Gone(queue_[i].handle)) return;
            auto inject = queue_[i].inject;
            inject(*this, queue_[i].object);
            return;
        }
    }
}

// The outermost container goes first, so objects of a nearer one can rely on late bindings of
// those above it.
void Container::FlushAncestors() {
    std::vector<Container*> chain;
    for (auto p = parent_.get(); p; p = p->parent_.get()) chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->FlushOwnLateBindings();
}

void Container::FlushOwnLateBindings() {
    // Creating objects may commit more bindings, so this repeats until none are pending. Taking
    // the list out first also keeps nested lookups, which flush as well, from handling the same
    // batch again.
    while (!lateBindings_.empty() && state_ == State::Built) {
        auto pending = std::exchange(lateBindings_, {});
        std::unordered_set<const detail::Provider*> created;
        for (auto index : pending) {
            Binding binding = bindings_[index];
            // A provider bound under three contracts has three entries; the set makes it create
            // once per batch, which matters for transients, as they are not cached.
            if (binding.provider->nonLazy && created.insert(binding.provider.get()).second)
                CreateNonLazy(binding);
        }
        // Runs after all non-lazy objects of the batch exist. The entry is copied because
        // resolving it may grow bindings_.
        for (auto index : pending) CollectLists(Binding(bindings_[index]));
    }
}

void Container::FlushBindings() {
    FlushAncestors();
    FlushOwnLateBindings();
}

// The lookup uses the object's runtime type, so a base reference still finds the derived type's
// injector.
bool Container::InjectObject(engine::Object& object) {
    auto inject = InjectableRegistry::Find(typeid(object));
    if (!inject) return false;
    inject(*this, object);
    return true;
}

void Container::InjectGameObject(engine::GameObject& root) {
    root.VisitDepthFirst(true, [this](const engine::GameObject& go) {
        for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
            auto* component = go.ComponentAt(i);
            // Caught per component, so one failed injection does not leave the rest of the
            // hierarchy without theirs.
            try {
                InjectObject(*component);
            } catch (const std::exception& e) {
                engine::Debug::LogException(e, component);
            }
        }
        return true;
    });
}

// Wraps the caller's own hook: all components are injected first, then that hook runs and can rely
// on their members.
engine::InstantiateHook Container::InjectionHook(engine::InstantiateHook next) {
    // The clone is used at once; the container outlives the call.
    return [this, next = std::move(next)](engine::GameObject& root,
                                          const std::vector<engine::Component*>& components) {
        for (auto* component : components) {
            try {
                InjectObject(*component);
            } catch (const std::exception& e) {
                engine::Debug::LogException(e, component);
            }
        }
        if (next) next(root, components);
    };
}

// The reference captures are valid because the hook runs inside Clone, before this function
// returns. Null comes back when nothing was picked, and then every component gets the ordinary
// injection.
engine::Component* Container::CloneWithPicked(
    const engine::GameObject& original, engine::InstantiateOptions options,
    const engine::Component* wanted, PickFn pick,
    const std::function<void(engine::Component&)>& injectPicked) {
    engine::Component* picked = nullptr;
    engine::Component* wantedCopy = nullptr;
    // The cloner fills wantedCopy before it runs the hook.
    options.beforeAwake = [&, next = std::move(options.beforeAwake)](
                              engine::GameObject& root,
                              const std::vector<engine::Component*>& components) {
        // pick may be null when wanted is given, since it is not called then.
        picked = wanted ? wantedCopy : pick(root);
        for (auto* component : components) {
            try {
                if (component == picked) {
                    injectPicked(*component);
                } else {
                    InjectObject(*component);
                }
            } catch (const std::exception& e) {
                engine::Debug::LogException(e, component);
            }
        }
        if (next) next(root, components);
    };
    engine::TemplateCloner::Clone(original, options, wanted, &wantedCopy);
    return picked;
}

engine::GameObject* Container::InstantiatePrefab(const engine::ObjectTemplate& prefab,
                                                 engine::InstantiateOptions options) {
    // Replaces the hook with one that injects and then calls the one given, so a caller's hook is
    // kept.
    options.beforeAwake = InjectionHook(std::move(options.beforeAwake));
    return prefab.Instantiate(options);
}

engine::GameObject* Container::InstantiatePrefab(const engine::GameObject& original,
                                                 engine::InstantiateOptions options) {
    options.beforeAwake = InjectionHook(std::move(options.beforeAwake));
    return engine::InstantiateObject(original, options);
}

engine::GameObject* Container::InstantiatePrefab(const engine::ObjectTemplate& prefab,
                                                 engine::Transform* parent) {
    engine::InstantiateOptions options;
    options.parent = parent;
    return InstantiatePrefab(prefab, std::move(options));
}

engine::GameObject* Container::InstantiatePrefab(const engine::ObjectTemplate& prefab,
                                                 const engine::Vector3& position,
                                                 const engine::Quaternion& rotation,
                                                 engine::Transform* parent) {
    engine::InstantiateOptions options;
    options.parent = parent;
    options.position = position;
    options.rotation = rotation;
    return InstantiatePrefab(prefab, std::move(options));
}

// Runs once, from Installing only; a call after Dispose is refused too. Non-lazy objects come
// first, then the per-frame and disposable lists, then the queued objects.
void Container::Build() {
    if (state_ != State::Installing) {
        engine::Debug::LogError("Container built twice; the second build is ignored");
        return;
    }
    state_ = State::Building;
    FlushAncestors();
    // Creation order within the container is binding order.
    std::unordered_set<const detail::Provider*> created;
    // The size is read again on each pass, because bindings committed during Building go straight
    // into bindings_ and are not marked late. Copying the entry guards against the vector moving.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        Binding binding = bindings_[i];
        if (binding.provider->nonLazy && created.insert(binding.provider.get()).second)
            CreateNonLazy(binding);
    }
    for (std::size_t i = 0; i < bindings_.size(); ++i) CollectLists(Binding(bindings_[i]));
    // The queue may grow while it is injected; entries are copied before each call.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (queue_[i].done) continue;
        Queued entry = queue_[i];
        // Marks the stored entry while the copy still says not done; otherwise InjectQueued would
        // skip it.
        queue_[i].done = true;
        InjectQueued(entry);
    }
    queue_.clear();
    state_ = State::Built;
}

void Container::Tick() {
    if (state_ != State::Built) return;
    FlushOwnLateBindings();
    // The copy keeps the objects alive and the loop valid if a tick adds bindings. A per-frame
    // object collected during this pass first ticks on the next one.
    auto snapshot = tickables_;
    for (auto& tickable : snapshot) {
        // Checked before each object, since an earlier one may have disposed the container.
        if (state_ != State::Built) return;
        if (detail::Gone(tickable.handle)) continue;
        try {
            tickable.object->Tick();
        } catch (const std::exception& e) {
            LogFault(e);
        }
    }
}

// Ends services in reverse creation order, then lets go of all of them. An error thrown by one as
// a standard exception is logged and the others still end.
void Container::Dispose() {
    if (state_ == State::Disposed) return;
    // Set before any service is called, so a nested Dispose returns at once and services cannot
    // resolve or bind while shutting down.
    state_ = State::Disposed;
    auto disposables = std::exchange(disposables_, {});
    std::stable_sort(
        disposables.begin(), disposables.end(),
        [](const DisposableEntry& a, const DisposableEntry& b) { return a.seq > b.seq; });
    for (auto& entry : disposables) {
        if (detail::Gone(entry.handle)) continue;  // an engine object already destroyed
        try {
            entry.object->Dispose();
        } catch (const std::exception& e) {
            LogFault(e);
        }
    }
    // Release in a fixed order; services may hold the container itself.
    tickables_.clear();
    lateBindings_.clear();
    queue_.clear();
    collectedTickables_.clear();
    collectedDisposables_.clear();
    creationSeq_.clear();
    // Moved to locals so that service destructors calling back into the container find its members
    // already empty. Shared single objects are held by their slots, so the container lets go of
    // those last.
    auto bindings = std::exchange(bindings_, {});
    auto singles = std::exchange(singles_, {});
    byContract_.clear();
    disposables.clear();
    bindings.clear();
    singles.clear();
}

}  // namespace pev::di
