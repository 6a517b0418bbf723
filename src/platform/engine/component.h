#pragma once

#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace pev::engine {

class GameObject;
class Transform;

// Something attached to a game object. Its name is its object's name. Components are
// created by `GameObject::AddComponent` (or by a template or scene), never on their own.
class Component : public Object {
  public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Lookups on this component's object; see GameObject for their rules.
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Runtime;
    friend class TemplateCloner;
    GameObject* gameObject_ = nullptr;
};

}  // namespace pev::engine

// The lookups forward to GameObject, which must be complete first.
#include "platform/engine/game_object.h"
