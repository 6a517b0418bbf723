#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace pev::engine {

class Transform;
class RectTransform;
struct SceneData;

// Called with a new component after it is attached and before its Awake/OnEnable (the DI
// container injects there).
using ComponentHook = std::function<void(Component&)>;

// A node of a scene hierarchy. It owns its components (the first is always its Transform)
// and its children. Pointers to game objects and components are valid until the object
// is destroyed; keep a `Ref<T>` across frames.
class GameObject final : public Object {
  public:
    // A new root object of the active scene (or a child of `parent`), active, with a Transform.
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    // The same with a RectTransform, for UI nodes.
    static GameObject* CreateUI(std::string name = "New Game Object", Transform* parent = nullptr);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    // The RectTransform when this is a UI node, else null.
    RectTransform* rectTransform() const;

    bool activeSelf() const { return activeSelf_; }
    // Own flag set, every ancestor's flag set, and in a loaded scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // The scene this object belongs to; invalid for template objects.
    Scene scene() const;
    // True for objects of a loaded scene (template objects never get callbacks).
    bool IsInScene() const;

    // Adds a component. On an active object its Awake and OnEnable run before this returns,
    // after `beforeAwake`.
    template <class T>
    T* AddComponent(const std::function<void(T&)>& beforeAwake = {}) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        ComponentHook hook;
        if (beforeAwake) hook = [&beforeAwake](Component& c) { beforeAwake(static_cast<T&>(c)); };
        AddComponent(std::move(owned), hook);
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component,
                            const ComponentHook& beforeAwake = {});
    // Adds a component of a type registered by name; null (and an error logged) when unknown.
    Component* AddComponent(std::string_view typeName, const ComponentHook& beforeAwake = {});

    // The first component of type T (or implementing interface T) on this object.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDepthFirst(includeInactive, [&](const GameObject& go) {
            for (const auto& c : go.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its ancestors, nearest first.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->parent_) {
            if (!includeInactive && !go->activeInHierarchy_) continue;
            if (auto* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* go = this; go; go = go->parent_) {
            if (!includeInactive && !go->activeInHierarchy_) continue;
            for (auto* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t i) const { return components_.at(i).get(); }

    // Depth first over this object and its descendants, parents before children, in sibling
    // order. `visit` returns false to stop the walk.
    void VisitDepthFirst(bool includeInactive,
                         const std::function<bool(const GameObject&)>& visit) const;

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* ChildAt(std::size_t i) const { return children_.at(i).get(); }

    // The first active object with this name in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  private:
    friend class Runtime;
    friend class Transform;
    friend class RectTransform;
    friend class SceneManager;
    friend class TemplateCloner;
    struct Token {};

  public:
    // Use Create; public only for make_unique.
    GameObject(Token, std::string name);

  private:
    static std::unique_ptr<GameObject> MakeDetached(std::string name, bool ui);
    static GameObject* CreateIn(std::string name, Transform* parent, bool ui);

  public:
    // A node outside any scene, for the engine's builders (templates, scene creation).
    static std::unique_ptr<GameObject> MakeDetachedForRuntime(std::string name, bool ui);

  private:
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    SceneData* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool keepAcrossLoads_ = false;
};

// Component lookups, defined here now that GameObject is complete.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(T*& out) const {
    return gameObject_->TryGetComponent<T>(out);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
    return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return gameObject_->GetComponentsInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent(bool inc) const {
    return gameObject_->GetComponentInParent<T>(inc);
}

}  // namespace pev::engine

// Most users of game objects want their transforms too.
#include "platform/engine/transform.h"
