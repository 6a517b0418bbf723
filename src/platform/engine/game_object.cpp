/*
 * Builds scene nodes, attaches components to them and searches the hierarchy. The creation calls
 * share one path that makes a detached node with its transform and hands ownership to the current
 * Runtime, which places it under a parent or in a scene. Activation changes and newly attached
 * components are passed on to that runtime when there is one. Lookups by name or tag also go
 * through it.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/behaviour.h"
#include "platform/engine/debug.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/runtime.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_registry.h"

namespace pev::engine {

GameObject::GameObject(Token, std::string name) {
    name_ = std::move(name);
}

// The transform sits at index 0, so popping from the back destroys it last and transform_ stays
// valid while the other components are torn down.
GameObject::~GameObject() {
    // Children first, then components in reverse order of addition.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

std::unique_ptr<GameObject> GameObject::MakeDetached(std::string name, bool ui) {
    auto go = std::make_unique<GameObject>(Token{}, std::move(name));
    std::unique_ptr<Transform> t;
    if (ui)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    // The first transform is installed by hand because AddComponent accepts a transform only as a
    // replacement for an existing one. It must land at index 0, the slot AddComponent overwrites
    // in such a swap.
    t->gameObject_ = go.get();
    go->transform_ = t.get();
    go->components_.push_back(std::move(t));
    return go;
}

GameObject* GameObject::CreateIn(std::string name, Transform* parent, bool ui) {
    Runtime* rt = Runtime::Current();
    if (!rt) {
        Debug::LogError("GameObject::Create called with no engine runtime");
        return nullptr;
    }
    auto go = GameObject::MakeDetachedForRuntime(std::move(name), ui);
    GameObject* parentGo = parent ? parent->gameObject() : nullptr;
    return rt->Attach(std::move(go), parentGo, parentGo ? nullptr : rt->Scenes().CreationScene());
}

std::unique_ptr<GameObject> GameObject::MakeDetachedForRuntime(std::string name, bool ui) {
    return MakeDetached(std::move(name), ui);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateIn(std::move(name), parent, false);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return CreateIn(std::move(name), parent, true);
}

RectTransform* GameObject::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform_);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (Runtime* rt = Runtime::Current()) rt->RefreshActive(*this);
}

Scene GameObject::scene() const {
    if (!scene_) return Scene();
    // Find the shared owner among the runtime's scenes.
    if (Runtime* rt = Runtime::Current()) {
        // scene_ is a raw pointer while a Scene handle is built from the shared owner, so the
        // owner is looked up by address. The kept scene is tried last, and no match gives a
        // default handle.
        for (const auto& s : rt->Scenes().Loaded())
            if (s.get() == scene_) return Scene(s);
        if (rt->Scenes().KeptData() == scene_) return rt->Scenes().KeptScene();
    }
    return Scene();
}

bool GameObject::IsInScene() const {
    return scene_ != nullptr;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component,
                                    const ComponentHook& beforeAwake) {
    if (!component) return nullptr;
    Component* raw = component.get();
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        // A node has exactly one transform; a RectTransform may replace a plain one.
        if (!dynamic_cast<RectTransform*>(t) || dynamic_cast<RectTransform*>(transform_)) {
            Debug::LogError(fmt::format("Can't add a second transform to '{}'", name_));
            return nullptr;
        }
        // The local pose is copied before the swap below, since overwriting slot 0 destroys the
        // old transform; earlier pointers to it must not be used afterwards.
        t->localPosition_ = transform_->localPosition_;
        t->localRotation_ = transform_->localRotation_;
        t->localScale_ = transform_->localScale_;
        t->gameObject_ = this;
        components_[0] = std::move(component);
        transform_ = t;
        return t;
    }
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // The hook runs with gameObject_ set and the component already listed, but before the runtime
    // is told of it, so injected values are in place first. A std::exception from it is logged and
    // attaching goes on.
    if (beforeAwake) {
        try {
            beforeAwake(*raw);
        } catch (const std::exception& e) {
            Debug::LogException(e, raw);
        }
    }
    if (Runtime* rt = Runtime::Current()) rt->ComponentAttached(*this, *raw);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName, const ComponentHook& beforeAwake) {
    auto created = TypeRegistry::Instance().CreateComponent(typeName);
    if (!created) {
        Debug::LogError(fmt::format("Can't add component '{}' to '{}': the type is not registered",
                                    typeName, name_));
        return nullptr;
    }
    return AddComponent(std::move(created), beforeAwake);
}

void GameObject::VisitDepthFirst(bool includeInactive,
                                 const std::function<bool(const GameObject&)>& visit) const {
    // Explicit stack keeps deep hierarchies off the call stack; children in sibling order.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        // Skipping a node here also skips its whole subtree, because its children are not pushed.
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (!visit(*go)) return;
        // Children are pushed last to first so the first is popped first: for children A and B the
        // stack gets B, then A, and A's subtree is visited before B.
        for (auto it = go->children_.rbegin(); it != go->children_.rend(); ++it)
            stack.push_back(it->get());
    }
}

GameObject* GameObject::Find(std::string_view name) {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    const GameObject* found = nullptr;
    rt->VisitAll(false, [&](const GameObject& go) {
        // The callback returns false once a match is stored, which asks the walk to stop there.
        if (go.name_ == name) found = &go;
        return found == nullptr;
    });
    return const_cast<GameObject*>(found);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    if (Runtime* rt = Runtime::Current()) {
        rt->VisitAll(false, [&](const GameObject& go) {
            if (go.tag_ == tag) out.push_back(const_cast<GameObject*>(&go));
            return true;
        });
    }
    return out;
}

}  // namespace pev::engine
