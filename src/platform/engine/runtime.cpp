/*
 * Drives the behaviours of an app through their lifecycle and frame passes, and carries out the
 * destroys they ask for. Activation changes lead through RefreshActive, BehaviourEnabledChanged or
 * ComponentAttached to Awaken, DoEnable and DoDisable, which keep the update list and the start
 * queue. The passes then walk those lists by index, since a callback can change them at any
 * moment; entries are set to null during a walk and closed up later. Destroys are queued by
 * RequestDestroy and done in FlushDestroys: the whole subtree is disabled first, then told of its
 * destruction, then freed.
 */
#include "platform/engine/runtime.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/engine/qa_tools/immediate_gui.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/transform.h"

namespace pev::engine {

namespace {
Runtime* g_current = nullptr;

// Runs `f` and logs whatever it throws against `context`. Flags that callers set before the call
// stay set after a throw, so a Start that throws is not tried again.
template <class F>
void Guarded(Object* context, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e, context);
    } catch (...) {
        Debug::LogException(std::current_exception(), context);
    }
}
}  // namespace

// Callbacks are protected; the runtime is Behaviour's friend. Each call is guarded so that
// a throwing callback is logged and the frame goes on.
#define PEV_CALL(b, method, ...) Guarded(&(b), [&] { (b).method(__VA_ARGS__); })

// `previous_` takes the old current runtime before the body replaces it, so the destructor can put
// it back. `g_current` is set before the scheduler and scene manager are made, so code run by
// their construction already finds this runtime through Current().
Runtime::Runtime() : previous_(g_current) {
    g_current = this;
    Input::Reset();
    routines_ = std::make_unique<RoutineScheduler>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
}

// The order matters. The hooks go first because their lambdas hold `this`. Scenes are unloaded
// while the scheduler still exists, because disabling or destroying a behaviour calls
// `routines_->StopAll`.
Runtime::~Runtime() {
    hooks_.clear();
    scenes_->UnloadEverything();
    routines_->StopEverything();
    scenes_.reset();
    routines_.reset();
    if (g_current == this) g_current = previous_;
}

Runtime* Runtime::Current() {
    return g_current;
}

// Each clock falls back on its own: an empty function makes Time() or RealTime() read the engine
// clock again.
void Runtime::SetClock(std::function<double()> scaledTime, std::function<double()> realTime) {
    scaledTime_ = std::move(scaledTime);
    realTime_ = std::move(realTime);
}

double Runtime::Time() const {
    return scaledTime_ ? scaledTime_() : engine::Time::timeAsDouble();
}
double Runtime::RealTime() const {
    return realTime_ ? realTime_() : engine::Time::unscaledTimeAsDouble();
}

void Runtime::AttachTo(FrameLoop& loop) {
    // Dropping the old subscriptions first keeps each pass from running twice per frame after a
    // second attachment.
    hooks_.clear();
    // Frame count first of all; scene loads before the frame's updates.
    hooks_.push_back(loop.AddPhaseHook(
        FramePhase::Input,
        [this] {
            ++frame_;
            inFrame_ = true;
        },
        -1000));
    hooks_.push_back(loop.AddPhaseHook(
        FramePhase::Input, [] { Input::BeginFrame(); }, -900));
    hooks_.push_back(loop.AddPhaseHook(
        FramePhase::EarlyUpdate, [this] { scenes_->ProcessPending(); }, -100));
    hooks_.push_back(loop.AddPhaseHook(FramePhase::Update, [this] { UpdatePass(); }));
    hooks_.push_back(loop.AddPhaseHook(FramePhase::Routines, [this] { RoutinePass(); }));
    hooks_.push_back(loop.AddPhaseHook(FramePhase::FixedUpdate, [this] { FixedStepPass(); }));
    hooks_.push_back(loop.AddPhaseHook(FramePhase::LateUpdate, [this] { LateUpdatePass(); }));
    // Before the end-of-frame hooks of others (order 0), so they see destroys carried out.
    hooks_.push_back(loop.AddPhaseHook(
        FramePhase::EndOfFrame, [this] { EndOfFramePass(); }, -100));
    // The immediate-mode GUI after the frame's destroys, over the scene as it will be drawn.
    hooks_.push_back(loop.AddPhaseHook(
        FramePhase::EndOfFrame, [] { ImmediateGui::RunPass(); }, -50));
}

// ---- frame passes ----

void Runtime::RunStarts() {
    // Behaviours enabled while Starts run are started in the same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        // The loop uses an index and reads the size again each round because Start may enable
        // other behaviours, which appends to this queue. Entries can be null: ForgetBehaviour
        // blanks them when a behaviour is destroyed while queued.
        Behaviour* b = startQueue_[i];
        if (!b) continue;
        startQueue_[i] = nullptr;
        b->startQueued_ = false;
        // A behaviour disabled before its Start is dropped here with `started_` still false, so
        // DoEnable queues it again the next time it is enabled.
        if (!b->enabledActive_ || b->started_) continue;
        b->started_ = true;
        PEV_CALL(*b, Start);
    }
    startQueue_.clear();
}

// Closes the gaps left by DoDisable, keeping the order, and gives each moved behaviour its new
// slot. With [A, null, C], C moves to slot 1 and the list shrinks to two. It does nothing while a
// pass is running, since moving entries would make the walk skip some.
void Runtime::CompactUpdateList() {
    if (!updateListDirty_ || passDepth_ > 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < updateList_.size(); ++r) {
        Behaviour* b = updateList_[r];
        if (!b) continue;
        b->updateSlot_ = static_cast<int>(w);
        updateList_[w++] = b;
    }
    updateList_.resize(w);
    updateListDirty_ = false;
}

template <class F>
void Runtime::ForEachActive(F&& f, bool startedOnly) {
    ++passDepth_;
    // The count is taken once, so behaviours enabled during the pass, which are appended, are
    // first visited by the next pass. One that is disabled and enabled again mid-pass gets a new
    // slot at the end and waits as well.
    const std::size_t n = updateList_.size();
    for (std::size_t i = 0; i < n && i < updateList_.size(); ++i) {
        Behaviour* b = updateList_[i];
        if (b && (b->started_ || !startedOnly)) f(*b);
    }
    // Passes can nest, so the depth is counted; only the outermost one gets past the check in
    // CompactUpdateList.
    --passDepth_;
    CompactUpdateList();
}

void Runtime::UpdatePass() {
    RunStarts();
    ForEachActive([](Behaviour& b) { PEV_CALL(b, Update); });
}

void Runtime::RoutinePass() {
    routines_->RunFramePass();
}

void Runtime::FixedStepPass() {
    // Starts run here too, so a behaviour enabled since the last pass has had its Start before its
    // first FixedUpdate.
    RunStarts();
    ForEachActive([](Behaviour& b) { PEV_CALL(b, FixedUpdate); });
    routines_->RunFixedStepPass();
}

void Runtime::LateUpdatePass() {
    ForEachActive([](Behaviour& b) { PEV_CALL(b, LateUpdate); });
}

void Runtime::EndOfFramePass() {
    FlushDestroys();
    // Cleared before the end-of-frame routines resume, so InFrameBeforeEndOfFrame() already
    // answers false inside them. The second flush carries out the destroys those routines request,
    // instead of leaving them for the next frame.
    inFrame_ = false;
    routines_->RunEndOfFramePass();
    FlushDestroys();
}

// ---- application events ----

void Runtime::SendApplicationPause(bool paused) {
    // Passing false for `startedOnly` also reaches enabled behaviours whose Start has not run yet.
    // Subscribers of the event hear of it after the behaviours.
    ForEachActive([paused](Behaviour& b) { PEV_CALL(b, OnApplicationPause, paused); }, false);
    paused_.Invoke(paused);
}

void Runtime::SendApplicationFocus(bool focused) {
    ForEachActive([focused](Behaviour& b) { PEV_CALL(b, OnApplicationFocus, focused); }, false);
    focused_.Invoke(focused);
}

void Runtime::SendApplicationQuit() {
    ForEachActive([](Behaviour& b) { PEV_CALL(b, OnApplicationQuit); }, false);
    quitting_.Invoke();
}

// ---- lifecycle ----

void Runtime::Awaken(Behaviour& b) {
    if (b.awoken_) return;
    b.awoken_ = true;
    PEV_CALL(b, Awake);
}

// Does nothing for a behaviour that is already enabled or destroyed, so callers may call it
// repeatedly. The lists are updated before OnEnable runs, so an OnEnable that disables its own
// behaviour finds a valid slot to clear.
void Runtime::DoEnable(Behaviour& b) {
    if (b.enabledActive_ || b.destroyed_) return;
    b.enabledActive_ = true;
    b.updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(&b);
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        startQueue_.push_back(&b);
    }
    PEV_CALL(b, OnEnable);
}

void Runtime::DoDisable(Behaviour& b) {
    if (!b.enabledActive_) return;
    b.enabledActive_ = false;
    if (b.updateSlot_ >= 0 && b.updateSlot_ < static_cast<int>(updateList_.size()) &&
        updateList_[b.updateSlot_] == &b) {
        // The slot is blanked, not erased, because a pass may be walking the list and the slots of
        // later behaviours must stay valid. The queued Start is left in place; RunStarts skips it
        // if the behaviour is still disabled by then.
        updateList_[b.updateSlot_] = nullptr;
        updateListDirty_ = true;
    }
    b.updateSlot_ = -1;
    routines_->StopAll(b);
    PEV_CALL(b, OnDisable);
    CompactUpdateList();
}

void Runtime::RefreshActive(GameObject& go) {
    // A root takes its state from whether its scene is live, a child from its parent. Only a real
    // change goes on to the components and then down to the children, so an object switched off by
    // itself keeps its subtree inactive.
    bool parentActive =
        go.parent_ ? go.parent_->activeInHierarchy_ : (go.scene_ && go.scene_->live);
    bool now = go.activeSelf_ && parentActive;
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    // Callbacks may add, remove or deactivate anything; re-check the state at every step.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        if (go.activeInHierarchy_ != now) return;
        auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
        if (!b || b->destroyed_) continue;
        if (now) {
            Awaken(*b);
            // Awake may have removed this very component, so the pointer is compared with the list
            // before `b` is read again. A disabled behaviour on an active object still gets Awake,
            // but no OnEnable.
            if (go.activeInHierarchy_ && i < go.components_.size() &&
                go.components_[i].get() == b && b->enabled_)
                DoEnable(*b);
        } else {
            DoDisable(*b);
        }
    }
    for (std::size_t i = 0; i < go.children_.size(); ++i) {
        if (go.activeInHierarchy_ != now) return;
        RefreshActive(*go.children_[i]);
    }
}

void Runtime::BehaviourEnabledChanged(Behaviour& b) {
    GameObject* go = b.gameObject();
    if (!go || !go->activeInHierarchy_ || b.destroyed_) return;
    if (b.enabled_) {
        Awaken(b);
        // Awake may have switched the behaviour or its object off again, so both are checked once
        // more.
        if (b.enabled_ && go->activeInHierarchy_) DoEnable(b);
    } else {
        DoDisable(b);
    }
}

void Runtime::ComponentAttached(GameObject& go, Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b || !go.activeInHierarchy_) return;
    Awaken(*b);
    if (b->enabled_ && go.activeInHierarchy_) DoEnable(*b);
}

GameObject* Runtime::Attach(std::unique_ptr<GameObject> root, GameObject* parent,
                            SceneData* scene) {
    GameObject* raw = root.get();
    // A parent's scene wins over the `scene` argument. Scene and parent must be set on the tree
    // before RefreshActive, which reads them to decide whether the root is active.
    SceneData* target = parent ? parent->scene_ : scene;
    std::function<void(GameObject&)> setScene = [&](GameObject& g) {
        g.scene_ = target;
        for (auto& c : g.children_) setScene(*c);
    };
    setScene(*raw);
    raw->parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(root));
    else if (target)
        target->roots.push_back(std::move(root));
    else {
        // Here `root` still owns the tree, so it is freed on return and the caller gets null.
        Debug::LogError(fmt::format("'{}' has no scene to live in", raw->name()));
        return nullptr;
    }
    if (auto* rt = dynamic_cast<RectTransform*>(raw->transform_)) rt->UpdateLayout();
    RefreshActive(*raw);
    return raw;
}

void Runtime::Reparent(GameObject& go, GameObject* newParent, SceneData* newScene,
                       int siblingIndex) {
    auto& from = go.parent_ ? go.parent_->children_ : go.scene_->roots;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &go; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    SceneData* target = newParent ? newParent->scene_ : newScene;
    std::function<void(GameObject&)> setScene = [&](GameObject& g) {
        g.scene_ = target;
        for (auto& c : g.children_) setScene(*c);
    };
    setScene(go);
    go.parent_ = newParent;
    auto& to = newParent ? newParent->children_ : target->roots;
    // The index counts siblings after the object has been taken out. Moving A to index 1 in [A, B,
    // C] inserts into [B, C] and gives [B, A, C]; index 2 equals the remaining size, so A goes to
    // the end.
    if (siblingIndex < 0 || siblingIndex >= static_cast<int>(to.size()))
        to.push_back(std::move(owned));
    else
        to.insert(to.begin() + siblingIndex, std::move(owned));
    RefreshActive(go);
}

void Runtime::KeepAcrossSceneLoads(GameObject& go) {
    if (go.parent_) {
        Debug::LogWarning(fmt::format(
            "KeepAcrossSceneLoads only works for root objects; '{}' has a parent", go.name()));
        return;
    }
    if (!go.scene_ || go.scene_ == scenes_->KeptData()) return;
    go.keepAcrossLoads_ = true;
    Reparent(go, nullptr, scenes_->KeptData());
}

// ---- destroy ----

void Runtime::RequestDestroy(Object* object, float delaySeconds) {
    // Tested ahead of the Component case below, which would otherwise let a transform be destroyed
    // apart from its object.
    if (dynamic_cast<Transform*>(object)) {
        Debug::LogError(
            fmt::format("Can't destroy the transform of '{}'; destroy its game object instead",
                        object->name()));
        return;
    }
    const GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (go && !go->scene_) {
        Debug::LogError(fmt::format(
            "Can't destroy '{}': template objects are not destroyed by hand", object->name()));
        return;
    }
    if (!go) {
        Debug::LogError(fmt::format(
            "Can't destroy '{}': only scene objects and components are destroyed", object->name()));
        return;
    }
    // Only immediate requests set the flag and are dropped when repeated. A delayed one leaves it
    // clear, so the object can still be destroyed sooner; the later entry then finds a null object
    // and is skipped. A delay of 2 requested at time 10 is due at 12.
    if (delaySeconds <= 0.0f && object->destroyRequested_) return;
    if (delaySeconds <= 0.0f) object->destroyRequested_ = true;
    pendingDestroys_.push_back({object->Handle(), Time() + std::max(0.0f, delaySeconds)});
}

void Runtime::FlushDestroys() {
    // Repeats until a round finds nothing due, so immediate destroys requested from OnDisable or
    // OnDestroy are carried out in the same flush. Entries whose object is already gone count as
    // due, which clears them out. std::partition does not keep the order of requests.
    while (!pendingDestroys_.empty()) {
        const double now = Time();
        dueScratch_.clear();
        auto keep = std::partition(
            pendingDestroys_.begin(), pendingDestroys_.end(),
            [now](const PendingDestroy& p) { return p.due > now && p.handle->object; });
        std::move(keep, pendingDestroys_.end(), std::back_inserter(dueScratch_));
        pendingDestroys_.erase(keep, pendingDestroys_.end());
        if (dueScratch_.empty()) return;
        for (auto& p : dueScratch_) {
            Object* o = p.handle->object;
            // An earlier entry of this round may have taken this object with it, for example a
            // parent and its child both being due.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyNow(*c);
        }
    }
}

void Runtime::ForgetBehaviour(Behaviour& b) {
    routines_->StopAll(b);
    if (b.startQueued_) {
        // Blanked instead of erased, because RunStarts may be walking the queue by index. Without
        // this the queue would keep a pointer to a freed behaviour.
        for (auto& s : startQueue_)
            if (s == &b) s = nullptr;
        b.startQueued_ = false;
    }
}

void Runtime::NotifyDeactivated(GameObject& go) {
    // The object keeps its own flag; it only stops being active while it goes.
    if (!go.activeInHierarchy_) return;
    // Set before the callbacks, so an OnDisable that enables a behaviour of this object again has
    // no effect: BehaviourEnabledChanged returns early for inactive objects.
    go.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < go.components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(go.components_[i].get())) DoDisable(*b);
    for (std::size_t i = 0; i < go.children_.size(); ++i) NotifyDeactivated(*go.children_[i]);
}

void Runtime::NotifyDestroyed(GameObject& go) {
    go.destroyRequested_ = true;
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
        if (!b) continue;
        ForgetBehaviour(*b);
        // Only a behaviour that had its Awake gets OnDestroy. `destroyed_` is set before the call,
        // so OnDestroy cannot run twice and DoEnable refuses the behaviour from then on.
        if (b->awoken_ && !b->destroyed_) {
            b->destroyed_ = true;
            PEV_CALL(*b, OnDestroy);
        }
        b->destroyed_ = true;
    }
    for (std::size_t i = 0; i < go.children_.size(); ++i) NotifyDestroyed(*go.children_[i]);
}

void Runtime::DestroyNow(GameObject& go) {
    // The handle is held so that the checks after each round of callbacks can tell whether the
    // object still exists without touching `go`.
    auto handle = go.Handle();
    NotifyDeactivated(go);
    if (!handle->object) return;
    NotifyDestroyed(go);
    if (!handle->object) return;
    // Leave the parent (or the scene) only now, so children keep their indices until then.
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &go; });
    if (it == list.end()) return;
    // Ownership is moved out and the entry erased before the object is freed, so its destructor
    // runs with the sibling list already consistent.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

void Runtime::DestroyNow(Component& c) {
    GameObject* go = c.gameObject();
    if (!go) return;
    auto handle = c.Handle();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // Follows the same order as for a whole object: disable, forget, OnDestroy, then free.
        // Other components and the object itself stay as they are.
        DoDisable(*b);
        ForgetBehaviour(*b);
        if (b->awoken_ && !b->destroyed_) {
            b->destroyed_ = true;
            PEV_CALL(*b, OnDestroy);
        }
        b->destroyed_ = true;
    }
    if (!handle->object) return;
    auto it = std::find_if(go->components_.begin(), go->components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it == go->components_.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    go->components_.erase(it);
    owned.reset();
}

void Runtime::VisitAll(bool includeInactive,
                       const std::function<bool(const GameObject&)>& visit) const {
    // Shared by all the walks: once `visit` returns false, the remaining objects, roots and scenes
    // are skipped. FindFirstObjectOfType relies on this to keep its first match. Loaded scenes
    // that are not live are passed over, and the kept scene comes last.
    bool go_on = true;
    auto walk = [&](const SceneData& s) {
        for (std::size_t i = 0; go_on && i < s.roots.size(); ++i) {
            s.roots[i]->VisitDepthFirst(includeInactive, [&](const GameObject& g) {
                go_on = visit(g);
                return go_on;
            });
        }
    };
    for (const auto& s : scenes_->Loaded())
        if (go_on && s->live) walk(*s);
    if (go_on && scenes_->KeptData()) walk(*scenes_->KeptData());
}

}  // namespace pev::engine
