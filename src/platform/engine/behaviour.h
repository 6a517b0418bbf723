#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace pev::engine {

// A component with an enabled flag and the lifecycle callbacks. Order for one behaviour:
//   Awake      once, when its object is first active in the hierarchy (at creation, or at
//              the first activation of an object created inactive);
//   OnEnable   on every change to "active and enabled";
//   Start      once, before its first Update/LateUpdate/FixedUpdate, in enable order;
//   Update, LateUpdate, FixedUpdate while active and enabled;
//   OnDisable  on every change away from "active and enabled" (also before OnDestroy);
//   OnDestroy  once, when a destroy is carried out, if Awake ran.
// Routines started on a behaviour stop when it is disabled, deactivated or destroyed.
class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledActive_; }

    // Runs the body up to its first wait inside this call and returns its handle. Throws
    // std::runtime_error when the behaviour is not active and enabled.
    Coroutine StartCoroutine(Routine routine);
    // Stopping an ended or empty routine is harmless. Stopping a routine does not stop the
    // routines it started; it does end the nested bodies it is running.
    void StopCoroutine(const Coroutine& handle);
    void StopCoroutine(const Routine& body);
    void StopAllCoroutines();

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class Runtime;
    friend class TemplateCloner;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledActive_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;  // OnDestroy ran
    int updateSlot_ = -1;
};

}  // namespace pev::engine
