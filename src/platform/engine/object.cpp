/*
 * Gives each object an instance number and a shared handle, and forwards lifetime requests to the
 * current runtime. The handle ties the object to its references: the constructor points it at the
 * object and the destructor clears it.
 */
#include "platform/engine/object.h"

#include <atomic>

#include "platform/engine/debug.h"
#include "platform/engine/runtime.h"

namespace pev::engine {

namespace {
// Atomic, so objects constructed on different threads still get distinct numbers.
std::atomic<int> g_nextInstanceId{1};
}

Object::Object() : handle_(std::make_shared<ObjectHandle>()), instanceId_(g_nextInstanceId++) {
    handle_->object = this;
}

Object::~Object() {
    // Holders of the handle may outlive the object, so they must find null here.
    handle_->object = nullptr;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    Runtime* rt = Runtime::Current();
    if (!rt) {
        Debug::LogError("Destroy called with no engine runtime");
        return;
    }
    rt->RequestDestroy(object, delaySeconds);
}

void Object::KeepAcrossSceneLoads(Object* object) {
    Runtime* rt = Runtime::Current();
    if (!object || !rt) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        // A component stands for the game object it sits on.
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (!go) {
        Debug::LogWarning("KeepAcrossSceneLoads only works for game objects and components");
        return;
    }
    rt->KeepAcrossSceneLoads(*go);
}

}  // namespace pev::engine
