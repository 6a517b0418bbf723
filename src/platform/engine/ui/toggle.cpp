/*
 * Keeps a toggle's state, the visibility of its graphic and the exclusivity of its group in step.
 * Clicks and the state setters go through Toggle::Set, which may refuse, then stores the state,
 * has the group turn the others off, updates the graphic and raises callbacks. A group knows only
 * toggles registered with it, which join on enabling or on SetGroup while active, and leave on
 * disabling.
 */
#include "platform/engine/ui/toggle.h"

#include <algorithm>

namespace pev::engine {

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = Ref<ToggleGroup>(g);
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(*this);
        if (isOn_) g->NotifyToggleOn(*this);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = Ref<Graphic>(g);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) {
        Color t = g->tint();
        // Hides through the tint's alpha alone, so the colour is kept.
        t.a = isOn_ ? 1.0f : 0.0f;
        g->SetTint(t);
    }
}

void Toggle::Set(bool v, bool notify) {
    if (v == isOn_) return;
    ToggleGroup* g = group_.Get();
    // The last toggle on in a group that forbids switching off stays on.
    if (!v && g && isActiveAndEnabled() && !g->allowSwitchOff()) {
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles()) otherOn = otherOn || t != this;
        // A refused change returns before anything is stored, so neither the graphic nor the
        // listeners notice.
        if (!otherOn) return;
    }
    isOn_ = v;
    // Runs after isOn_ is stored and before this toggle's callbacks, so listeners hear of the
    // others going off first.
    if (v && g && isActiveAndEnabled()) g->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) {
        calls_.Invoke(MessageArgument::Bool(isOn_));
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(*this);
        // A toggle enabled while on takes over the group, so of several that start on, the last
        // enabled stays on.
        if (isOn_) g->NotifyToggleOn(*this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    // The on state is kept and claims the group again at the next enable.
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t.Get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const auto& t : toggles_)
        if (t && t->isOn()) return t.Get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff_;
    // Lifted for the loop, as Set would otherwise refuse to turn off the last one.
    allowSwitchOff_ = true;
    for (const auto& t : std::vector<Ref<Toggle>>(toggles_))
        if (t) t->Set(false, sendCallback);
    allowSwitchOff_ = old;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Walks a copy, because callbacks may register or unregister toggles and so change toggles_.
    for (const auto& t : std::vector<Ref<Toggle>>(toggles_)) {
        if (!t || t.Get() == &toggle || !t->isOn_) continue;
        // Written directly rather than through Set, which avoids the check for the last toggle on.
        t->isOn_ = false;
        t->ShowGraphic();
        if (sendCallback) {
            t->calls_.Invoke(MessageArgument::Bool(false));
            t->onValueChanged.Invoke(false);
        }
    }
}

void ToggleGroup::RegisterToggle(Toggle& t) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    // Registering twice has no effect, so a toggle is listed once.
    for (const auto& r : toggles_)
        if (r.Get() == &t) return;
    toggles_.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    std::erase_if(toggles_, [&t](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

}  // namespace pev::engine
