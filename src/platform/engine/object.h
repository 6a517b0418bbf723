#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pev::engine {

class Object;
class GameObject;
class Transform;
class Scene;

// The shared control block behind every `Ref<T>`: it outlives its object and reads null
// once the object has been destroyed.
struct ObjectHandle {
    Object* object = nullptr;
};

// Base of everything the engine owns: game objects, components, templates and data assets.
// An object is destroyed through `Object::Destroy`, which takes effect after the current
// frame's update passes (see the engine README); `Ref<T>` reads null from then on.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }
    // True between a destroy request and its execution.
    bool IsDestroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }

    // Destroys a game object (with its children) or one component after the current
    // update passes, or after `delaySeconds` of scaled time.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Marks a root game object (or the object of a component) to be kept when a single-mode
    // load replaces the loaded scenes.
    static void KeepAcrossSceneLoads(Object* object);

    // Clones a game object or a component's object (returning the clone's matching
    // component); see object_template.h for the templated forms and the injection hook.
    static GameObject* Instantiate(const GameObject& original);
    static GameObject* Instantiate(const GameObject& original, Transform* parent,
                                   bool worldPositionStays = false);

  protected:
    // The text form used in log lines: the name, and the type when it helps.
    std::string name_;

  private:
    friend class Runtime;
    std::shared_ptr<ObjectHandle> handle_;
    int instanceId_;
    bool destroyRequested_ = false;
};

}  // namespace pev::engine
