#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/object.h"

namespace pev::engine {

class Transform;

// Called with a new clone and every component in it, after the whole hierarchy exists and
// before any Awake/OnEnable: the DI container injects there.
using InstantiateHook =
    std::function<void(GameObject& root, const std::vector<Component*>& components)>;

struct InstantiateOptions {
    Transform* parent = nullptr;
    // With a parent: keep the original's world placement (true) or its local one (false).
    bool worldPositionStays = false;
    std::optional<Vector3> position;     // world position
    std::optional<Quaternion> rotation;  // world rotation
    InstantiateHook beforeAwake;
};

// Clones a game object hierarchy with its components' serialised settings. References
// between objects of the hierarchy point into the clone; others are kept. The clone is
// added under the parent (as its last child) or to the active scene, then woken.
// Component types that are not registered cannot be cloned: they are left out with an error.
GameObject* InstantiateObject(const GameObject& original, const InstantiateOptions& options = {});

// The clone's counterpart of a component of the original.
template <class T>
T* Instantiate(const T& original, const InstantiateOptions& options = {});

// An object hierarchy kept outside any scene: never woken, never updated. It is cloned
// into scenes. Loaded templates belong to the asset library; code may make its own.
class ObjectTemplate : public Object {
  public:
    static std::unique_ptr<ObjectTemplate> Create(std::string name, bool ui = false);
    // A template made of a copy of an existing hierarchy.
    static std::unique_ptr<ObjectTemplate> FromObject(const GameObject& original);
    ~ObjectTemplate() override;

    GameObject* root() const { return root_.get(); }

    GameObject* Instantiate(Transform* parent = nullptr, const InstantiateHook& hook = {}) const;
    GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr,
                            const InstantiateHook& hook = {}) const;
    GameObject* Instantiate(const InstantiateOptions& options) const;

    // Engine side.
    void SetRoot(std::unique_ptr<GameObject> root);

  private:
    std::unique_ptr<GameObject> root_;
};

// Cloning internals shared with the asset reader.
class TemplateCloner {
  public:
    static GameObject* Clone(const GameObject& original, const InstantiateOptions& options,
                             const Component* wanted, Component** wantedCopy);
    static std::unique_ptr<GameObject> CloneDetached(const GameObject& original);
    // Adds a component to a detached node without any callback.
    static Component* AttachDetached(GameObject& go, std::unique_ptr<Component> c);
    static void AttachChildDetached(GameObject& parent, std::unique_ptr<GameObject> child);
    static void SetActiveSelfDetached(GameObject& go, bool active) { go.activeSelf_ = active; }
};

template <class T>
T* Instantiate(const T& original, const InstantiateOptions& options) {
    Component* copy = nullptr;
    TemplateCloner::Clone(*original.gameObject(), options, &original, &copy);
    return dynamic_cast<T*>(copy);
}

}  // namespace pev::engine
