/*
 * Queues UI subtrees whose layout is out of date, rebuilds them, and answers what size an element
 * asks for. A marked element is traced up to the outermost group that its layout affects, and that
 * root is queued once. ProcessPending first lets the groups report changed children, then rebuilds
 * the queued roots from the outside in. Each rebuild settles widths completely before heights,
 * gathering sizes from the leaves up and applying them from the root down.
 */
#include "platform/engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/layout_element.h"
#include "platform/engine/ui/layout_group.h"

namespace pev::engine {

namespace {

// The roots waiting for ProcessPending. They are held as Ref, so one destroyed in the meantime
// tests false and is skipped.
std::vector<Ref<RectTransform>>& Pending() {
    static std::vector<Ref<RectTransform>> pending;
    return pending;
}

// Components that are not a Behaviour have no enabled state here and count as enabled.
bool Enabled(const Component& c) {
    if (const auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
    return true;
}

template <class T>
void EnabledOf(const GameObject& go, std::vector<T*>& out) {
    out.clear();
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.ComponentAt(i);
        if (auto* t = dynamic_cast<T*>(c); t && Enabled(*c)) out.push_back(t);
    }
}

bool HasGroup(const GameObject& go) {
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.ComponentAt(i);
        if (dynamic_cast<ILayoutGroup*>(c) && Enabled(*c)) return true;
    }
    return false;
}

bool HasController(const GameObject& go) {
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.ComponentAt(i);
        if (dynamic_cast<ILayoutController*>(c) && Enabled(*c)) return true;
    }
    return false;
}

// Visits children before the element itself, because a group adds up what its children report. It
// goes down only through elements with an enabled group, since nothing else here reads the
// children's sizes.
void Calculate(RectTransform& rect, int axis) {
    GameObject& go = *rect.gameObject();
    if (!go.activeInHierarchy()) return;
    if (HasGroup(go))
        for (std::size_t i = 0; i < rect.childCount(); ++i)
            if (auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i)))
                Calculate(*child, axis);
    std::vector<ILayoutElement*> elements;
    EnabledOf(go, elements);
    for (ILayoutElement* e : elements) {
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

// The reverse order of Calculate: an element's controllers run before its children are visited, as
// the children lay out inside the rectangle just set. It stops at an element with no enabled
// controller.
void Control(RectTransform& rect, int axis) {
    GameObject& go = *rect.gameObject();
    if (!go.activeInHierarchy()) return;
    std::vector<ILayoutController*> controllers;
    EnabledOf(go, controllers);
    if (controllers.empty()) return;
    // Self controllers first: a fitter sizes the rectangle its group then fills.
    std::stable_partition(controllers.begin(), controllers.end(), [](ILayoutController* c) {
        return dynamic_cast<ILayoutSelfController*>(c) != nullptr;
    });
    for (ILayoutController* c : controllers) {
        if (axis == 0)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    }
    for (std::size_t i = 0; i < rect.childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i))) Control(*child, axis);
}

// The order matters: heights may depend on final widths, as with a grid that fits its columns to
// the width and derives its rows from that.
void Rebuild(RectTransform& root) {
    Calculate(root, 0);
    Control(root, 0);
    Calculate(root, 1);
    Control(root, 1);
}

// Climbs while the direct parent has an enabled group, because a size change can spread through
// each of them. A parent without a group ends the climb even if there is a group further up.
RectTransform* LayoutRoot(RectTransform* rect) {
    RectTransform* root = rect;
    while (auto* parent = dynamic_cast<RectTransform*>(root->parent())) {
        if (!HasGroup(*parent->gameObject())) break;
        root = parent;
    }
    return root;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    RectTransform* root = LayoutRoot(rect);
    // With neither a group above nor a controller of its own, there is nothing to lay out, so
    // nothing is queued.
    if (root == rect && !HasController(*rect->gameObject())) return;
    auto& p = Pending();
    for (const auto& r : p)
        if (r.Get() == root) return;
    p.emplace_back(root);
}

// Starts at the given element rather than at its layout root, and leaves the queue untouched, so a
// pending rebuild still runs later.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect) Rebuild(*rect);
}

bool LayoutRebuilder::HasPending() {
    return !Pending().empty();
}

void LayoutRebuilder::ProcessPending() {
    // Must come before the empty test: it may queue the very roots this pass has to handle.
    LayoutGroup::CheckWatchedForChanges();
    auto& p = Pending();
    if (p.empty()) return;
    std::vector<Ref<RectTransform>> roots;
    // Takes the queue away before rebuilding, so a mark made during the rebuild lands in the
    // emptied list and waits for the next call.
    roots.swap(p);
    // Outer roots first, so an inner one lays out in the rectangle the outer gave it. An inner
    // root is rebuilt too: the outer pass stops at an element without a layout controller
    // (a list's row), so it does not always reach it.
    std::vector<std::pair<int, RectTransform*>> byDepth;
    for (const auto& r : roots) {
        if (!r) continue;
        int depth = 0;
        for (const Transform* up = r->parent(); up; up = up->parent()) ++depth;
        byDepth.emplace_back(depth, r.Get());
    }
    // Stable, so roots at equal depth keep the order in which they were queued.
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, r] : byDepth) Rebuild(*r);
}

// ---- LayoutUtility and LayoutElement ----

namespace {

// Picks one value from the enabled layout elements on the object. Negative means not set and is
// skipped, the highest priority wins, and equal priorities take the larger value. If priority 1
// says 50 and priority 0 says 80, the result is 50; if priority 1 says -1, it is 80. The fallback
// is returned when nobody sets a value.
template <class F>
float LayoutProperty(const RectTransform& rect, F property, float fallback) {
    float result = fallback;
    int maxPriority = INT_MIN;
    const GameObject& go = *rect.gameObject();
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.ComponentAt(i);
        auto* e = dynamic_cast<ILayoutElement*>(c);
        if (!e || !Enabled(*c)) continue;
        const float v = property(*e);
        if (v < 0.0f) continue;
        const int priority = e->layoutPriority();
        if (priority > maxPriority) {
            result = v;
            maxPriority = priority;
        } else if (priority == maxPriority && v > result) {
            result = v;
        }
    }
    return result;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float pref =
        axis == 0 ? LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                  : LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // Min and preferred may come from different components, so preferred is raised to min where
    // needed.
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// One enabled component that asks to be ignored is enough, whatever the others say.
bool LayoutUtility::IsIgnored(const GameObject& go) {
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.ComponentAt(i);
        if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c); ig && Enabled(*c) && ig->ignoreLayout())
            return true;
    }
    return false;
}

// Shared by the setters below, which store the value as given and queue a rebuild even if it is
// unchanged.
void LayoutElement::SetDirty() {
    if (auto* rt = gameObject()->rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// The parent group picks this up when it next gathers its children.
void LayoutElement::SetIgnoreLayout(bool v) {
    ignoreLayout_ = v;
    SetDirty();
}
// A negative value here, as in the other size setters, withdraws this element's say and leaves the
// size to other components.
void LayoutElement::SetMinWidth(float v) {
    minWidth_ = v;
    SetDirty();
}
void LayoutElement::SetMinHeight(float v) {
    minHeight_ = v;
    SetDirty();
}
void LayoutElement::SetPreferredWidth(float v) {
    preferredWidth_ = v;
    SetDirty();
}
void LayoutElement::SetPreferredHeight(float v) {
    preferredHeight_ = v;
    SetDirty();
}
void LayoutElement::SetFlexibleWidth(float v) {
    flexibleWidth_ = v;
    SetDirty();
}
void LayoutElement::SetFlexibleHeight(float v) {
    flexibleHeight_ = v;
    SetDirty();
}
// Matters when several components on the same object set the same property.
void LayoutElement::SetLayoutPriority(int v) {
    layoutPriority_ = v;
    SetDirty();
}

}  // namespace pev::engine
