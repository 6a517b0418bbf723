/*
 * Routes touches to UI objects once per frame. Each enabled EventSystem adds itself to a shared
 * registry and hooks the input phase, but only the first live entry runs its input module. The
 * module keeps one record per finger across frames, ray casts at the finger's position, and turns
 * the front hit into hover, press, drag and release calls through ExecuteEvents. Within a record
 * the order matters: position first, then the hit, then the press, then either the release or
 * hover and drag.
 */
#include "platform/engine/ui/event_system.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/execute_events.h"
#include "platform/engine/ui/graphic_raycaster.h"

namespace pev::engine {

namespace {

// Kept in the order of enabling. Entries are weak in effect: one whose system is gone reads as
// null, so users drop those before relying on the front.
std::vector<Ref<EventSystem>>& Registry() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

// After Input::BeginFrame (-900) and canvas placement (-850).
constexpr int kRoutingOrder = -800;
// In seconds of unscaled time, measured from press to press.
constexpr float kDoubleClickTime = 0.3f;

// Sort data for one hit, held at the same index as its result. `overlay` is 1 when the caster has
// no event camera, and `module` is the caster's position in the active list.
struct Key {
    int overlay;
    float cameraDepth;
    int layer;
    int order;
    int module;
};

}  // namespace

// Null both when nothing is under the pointer and when the caster that was hit has no event
// camera.
Camera* PointerEventData::enterEventCamera() const {
    const GraphicRaycaster* m = pointerCurrentRaycast.module.Get();
    return m ? m->eventCamera() : nullptr;
}

// Uses the hit stored at press time, so the camera stays the same while the finger moves over
// other canvases.
Camera* PointerEventData::pressEventCamera() const {
    const GraphicRaycaster* m = pointerPressRaycast.module.Get();
    return m ? m->eventCamera() : nullptr;
}

// ---- EventSystem ----

EventSystem* EventSystem::current() {
    auto& r = Registry();
    // Dropping dead entries first makes the next oldest system current as soon as the front one is
    // gone.
    std::erase_if(r, [](const Ref<EventSystem>& e) { return !e; });
    return r.empty() ? nullptr : r.front().Get();
}

EventSystem* EventSystem::EnsureExists() {
    if (EventSystem* es = current()) return es;
    GameObject* go = GameObject::Create(kDefaultObjectName);
    auto* es = go->AddComponent<EventSystem>();
    go->AddComponent<StandaloneInputModule>();
    return es;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selecting_) {
        Debug::LogError(
            "EventSystem: a selection was changed while a selection change was running; ignored",
            this);
        return;
    }
    if (selected_.Get() == go) return;
    // Covers both handler calls: a handler that tries to select something else gets the error
    // above, and the outer change completes.
    selecting_ = true;
    GameObject* old = selected_.Get();
    // Stored before the handlers run, so both of them already read the new object as the selected
    // one.
    selected_ = Ref<GameObject>(go);
    ExecuteEvents::Execute(old, &IDeselectHandler::OnDeselect);
    ExecuteEvents::Execute(go, &ISelectHandler::OnSelect);
    selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) const {
    results.clear();
    const std::vector<GraphicRaycaster*> casters = GraphicRaycaster::Active();
    std::vector<Key> keys;
    for (std::size_t i = 0; i < casters.size(); ++i) {
        const std::size_t before = results.size();
        casters[i]->Raycast(e, results);
        const Camera* cam = casters[i]->eventCamera();
        // The results from `before` onwards came from this caster; each gets one key, which keeps
        // the two lists parallel.
        for (std::size_t j = before; j < results.size(); ++j)
            keys.push_back({cam ? 0 : 1, cam ? cam->depth() : 0.0f, results[j].sortingLayer,
                            results[j].sortingOrder, static_cast<int>(i)});
    }
    std::vector<std::size_t> idx(results.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
        const Key &ka = keys[a], &kb = keys[b];
        // An earlier key settles the order alone: an overlay hit with sorting order 0 still
        // precedes a camera canvas hit with order 100.
        if (ka.overlay != kb.overlay) return ka.overlay > kb.overlay;
        if (ka.cameraDepth != kb.cameraDepth) return ka.cameraDepth > kb.cameraDepth;
        if (ka.layer != kb.layer) return ka.layer > kb.layer;
        if (ka.order != kb.order) return ka.order > kb.order;
        if (ka.module == kb.module) return results[a].depth > results[b].depth;
        if (results[a].distance != results[b].distance)
            return results[a].distance < results[b].distance;
        // Same sorting on two canvases: the one enabled later (a popup opened over a
        // screen) is on top.
        return ka.module > kb.module;
    });
    std::vector<RaycastResult> sorted;
    sorted.reserve(results.size());
    for (std::size_t i : idx) sorted.push_back(results[i]);
    results.swap(sorted);
}

BaseInputModule* EventSystem::currentInputModule() const {
    // Every frame: no component list is built.
    const GameObject& go = *gameObject();
    for (std::size_t i = 0; i < go.ComponentCount(); ++i)
        if (auto* m = dynamic_cast<BaseInputModule*>(go.ComponentAt(i));
            m && m->isActiveAndEnabled())
            return m;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* m = currentInputModule();
    return m && m->IsPointerOverGameObject(pointerId);
}

bool EventSystem::IsPointerConsumedByUI(int pointerId) {
    const EventSystem* es = current();
    if (!es) return false;
    const BaseInputModule* m = es->currentInputModule();
    return m && m->IsPointerConsumed(pointerId);
}

void EventSystem::Process() {
    if (BaseInputModule* m = currentInputModule()) m->Process();
}

void EventSystem::OnEnable() {
    auto& r = Registry();
    std::erase_if(r, [](const Ref<EventSystem>& e) { return !e; });
    // Appended at the end, so a system that is already routing keeps doing so when another is
    // enabled.
    r.emplace_back(this);
    if (r.size() > 1)
        Debug::LogWarning(
            fmt::format("More than one event system is enabled; '{}' routes, '{}' waits",
                        r.front()->name(), name()),
            this);
    if (FrameLoop* loop = FrameLoop::Current())
        hook_ = loop->AddPhaseHook(
            FramePhase::Input,
            [this] {
                // Asked every frame rather than once, so a waiting system takes over without
                // hooking again when the first one is disabled.
                if (current() == this) Process();
            },
            kRoutingOrder);
}

void EventSystem::OnDisable() {
    // The hook captured `this`, so it must not outlive the enabled state.
    hook_.Reset();
    std::erase_if(Registry(), [this](const Ref<EventSystem>& e) { return !e || e.Get() == this; });
}

// ---- StandaloneInputModule ----

StandaloneInputModule::Pointer& StandaloneInputModule::Get(int id) {
    for (auto& p : pointers_)
        if (p.data.pointerId == id) return p;
    // Growing the vector may move the records, so a reference from an earlier call must not be
    // used after this one. Records stay until the module is disabled, which lets a finger's last
    // press and click time survive for double clicks.
    pointers_.emplace_back();
    pointers_.back().data.pointerId = id;
    return pointers_.back();
}

const PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) const {
    // `seen` covers the release frame, when `down` has already been cleared.
    for (const auto& p : pointers_)
        if (p.data.pointerId == pointerId && (p.down || p.seen)) return &p.data;
    return nullptr;
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointerData(pointerId);
    return d && static_cast<bool>(d->pointerEnter);
}

bool StandaloneInputModule::IsPointerConsumed(int pointerId) const {
    // Does not ask for `down`: the flag outlives the release for the rest of that frame.
    for (const auto& p : pointers_)
        if (p.data.pointerId == pointerId) return p.consumed;
    return false;
}

void StandaloneInputModule::Process() {
    EventSystem* es = eventSystem();
    if (!es) return;
    const float now = Time::unscaledTime();
    for (auto& p : pointers_) p.seen = false;
    for (const Touch& touch : Input::touches()) {
        Pointer& p = Get(touch.fingerId);
        p.seen = true;
        PointerEventData& d = p.data;
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A press and its release in one frame arrive as an ended touch never seen down
        // (an ended touch is listed in its release frame only).
        const bool began = touch.phase == TouchPhase::Began || (ended && !p.down);
        // On a new press the stored position belongs to the finger's previous gesture, so a
        // difference from it would be a false jump.
        d.delta = began ? Vector2() : touch.position - d.position;
        d.position = touch.position;
        // A finger already down before this module saw it press is not the UI's.
        if (!began && !p.down) continue;
        es->RaycastAll(d, hits_);
        d.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
        GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
        if (began) Press(p, over, now);
        // A tap that begins and ends in one frame runs Press and then Release here. An ended touch
        // skips Drag, so movement in its last frame raises no OnDrag.
        if (ended) {
            Release(p, over, touch.phase == TouchPhase::Canceled);
        } else {
            HandleEnterExit(d, over);
            Drag(p, es->pixelDragThreshold());
        }
    }
    for (auto& p : pointers_) {
        if (p.seen) continue;
        // A pointer gone without its release (input reset): end it quietly.
        if (p.down) Release(p, nullptr, true);
        // Reached in the first pass that no longer lists the touch. Released in frame 10, the
        // pointer still counts as consumed there and is freed in frame 11.
        p.consumed = false;
    }
}

void StandaloneInputModule::Press(Pointer& p, GameObject* over, float now) {
    PointerEventData& d = p.data;
    EventSystem* es = eventSystem();
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    // Reset before OnInitializePotentialDrag runs below, so a handler can switch the threshold off
    // for this press.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    p.down = true;
    // Decided by the press alone: a finger that starts on the board and slides over the UI stays
    // unconsumed.
    p.consumed = over != nullptr;

    // A press outside the selected object's handler deselects it.
    if (es &&
        ExecuteEvents::GetEventHandler<ISelectHandler>(over) != es->currentSelectedGameObject())
        es->SetSelectedGameObject(nullptr);
    // Hover is updated first, so an object gets its enter before its down.
    HandleEnterExit(d, over);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy(over, &IPointerDownHandler::OnPointerDown, d);
    // An object that handles clicks but no downs still becomes the pressed one, otherwise it could
    // not be clicked.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // The gap is taken from the previous press. Presses on one object at 1.0, 1.2 and 1.6 seconds
    // count 1, 2 and then 1 again, as the last gap is 0.4.
    if (pressed && pressed == d.lastPress.Get() && now - d.clickTime < kDoubleClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = Ref<GameObject>(pressed);
    d.rawPointerPress = Ref<GameObject>(over);
    // Looked up separately from the pressed object: a press on a button inside a scroll view
    // records the button as pressed and the view as the drag target.
    d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    if (GameObject* drag = d.pointerDrag.Get())
        ExecuteEvents::Execute(drag, &IInitializePotentialDragHandler::OnInitializePotentialDrag,
                               d);
}

void StandaloneInputModule::Release(Pointer& p, GameObject* over, bool cancelled) {
    PointerEventData& d = p.data;
    if (cancelled) d.eligibleForClick = false;
    ExecuteEvents::Execute(d.pointerPress.Get(), &IPointerUpHandler::OnPointerUp, d);
    // Searched again from the object under the release, so a finger that slid off the pressed
    // object finds a different handler and does not click.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (d.pointerPress && d.pointerPress.Get() == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute(d.pointerPress.Get(), &IPointerClickHandler::OnPointerClick, d);
    // The drop goes to the handler under the finger, ahead of OnEndDrag on the dragged object.
    if (d.pointerDrag && d.dragging && !cancelled)
        ExecuteEvents::ExecuteHierarchy(over, &IDropHandler::OnDrop, d);
    d.eligibleForClick = false;
    // Must be copied before the reset below. If another object took the drag, the press is already
    // empty here, so the next press starts counting at 1.
    d.lastPress = d.pointerPress;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    // Also runs for a cancelled touch, so a drag that began is closed either way.
    if (d.pointerDrag && d.dragging)
        ExecuteEvents::Execute(d.pointerDrag.Get(), &IEndDragHandler::OnEndDrag, d);
    d.dragging = false;
    d.pointerDrag.Reset();
    // A lifted finger is over nothing.
    ExitAll(d);
    d.pointerEnter.Reset();
    p.down = false;
}

void StandaloneInputModule::Drag(Pointer& p, int threshold) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        const float t = static_cast<float>(threshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // begins the drag, while (6, 7) gives 85 and does not.
        if (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= t * t) {
            ExecuteEvents::Execute(drag, &IBeginDragHandler::OnBeginDrag, d);
            // Set after OnBeginDrag, which therefore still sees `dragging` false. The same pass
            // then goes on to the first OnDrag.
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // Another object took the drag: the press ends without a click.
    if (d.pointerPress && d.pointerPress.Get() != drag) {
        // When the pressed object is itself the drag target this is skipped, and a release over it
        // can still click.
        ExecuteEvents::Execute(d.pointerPress.Get(), &IPointerUpHandler::OnPointerUp, d);
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute(drag, &IDragHandler::OnDrag, d);
}

void StandaloneInputModule::ExitAll(PointerEventData& e) {
    // Works on a copy because the list is emptied before the handlers, which receive the same
    // event data, are called.
    const std::vector<Ref<GameObject>> hovered = e.hovered;
    e.hovered.clear();
    for (const auto& h : hovered)
        ExecuteEvents::Execute(h.Get(), &IPointerExitHandler::OnPointerExit, e);
}

void StandaloneInputModule::HandleEnterExit(PointerEventData& e, GameObject* newEnter) {
    // A hovered object that was destroyed also reads as empty: the rest of its chain is exited
    // here, and the new chain is entered in full below.
    if (!newEnter || !e.pointerEnter) {
        ExitAll(e);
        if (!newEnter) {
            e.pointerEnter.Reset();
            return;
        }
    }
    if (e.pointerEnter.Get() == newEnter) return;
    // The deepest object both chains share keeps the pointer inside it.
    GameObject* common = nullptr;
    // Climbs from the old object and stops at its first ancestor in the new chain. Moving from an
    // icon to a label of the same button finds the button, so only the icon exits and only the
    // label enters.
    for (GameObject* a = e.pointerEnter.Get(); a && !common; a = a->parent())
        for (GameObject* b = newEnter; b; b = b->parent())
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* t = e.pointerEnter.Get(); t && t != common; t = t->parent()) {
        ExecuteEvents::Execute(t, &IPointerExitHandler::OnPointerExit, e);
        std::erase_if(e.hovered, [t](const Ref<GameObject>& h) { return !h || h.Get() == t; });
    }
    // Replaced between the exits and the enters, so exit handlers see the old object and enter
    // handlers the new one.
    e.pointerEnter = Ref<GameObject>(newEnter);
    for (GameObject* t = newEnter; t && t != common; t = t->parent()) {
        ExecuteEvents::Execute(t, &IPointerEnterHandler::OnPointerEnter, e);
        e.hovered.emplace_back(t);
    }
}

void StandaloneInputModule::OnDisable() {
    // Held pointers end as cancelled touches, so their objects get up, end drag and exit calls but
    // no click.
    for (auto& p : pointers_)
        if (p.down) Release(p, nullptr, true);
    pointers_.clear();
}

}  // namespace pev::engine
