#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene_manager.h"

namespace pev::engine {

class Behaviour;
class FrameLoop;
class Component;
class GameObject;
class Object;
class Transform;

// The object world of one app: its scenes, the behaviours' per-frame lists, pending
// destroys and routines. One is current at a time (the app's, or a test's); the static
// helpers of Object, GameObject and SceneManager work on the current one.
//
// A frame, as the frame loop drives it:
//   Input           frame count, input state; EarlyUpdate: scene loads/unloads due
//   UpdatePass      pending Starts, then Update
//   RoutinePass     routines waiting for the next frame, seconds, predicates, handles
//   FixedStepPass   per fixed step: pending Starts, FixedUpdate, then fixed-step waits
//   LateUpdatePass  LateUpdate
//   EndOfFramePass  pending destroys, then end-of-frame waits, then destroys they made
//   ImmediateGui    the GUI pass (qa_tools/immediate_gui.h)
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The most recently created runtime that is still alive.
    static Runtime* Current();

    SceneManager& Scenes() { return *scenes_; }
    RoutineScheduler& Routines() { return *routines_; }

    // Where routine waits and delayed destroys read time: scaled time and unscaled time at
    // the start of the frame. Defaults to engine::Time.
    void SetClock(std::function<double()> scaledTime, std::function<double()> realTime);
    double Time() const;
    double RealTime() const;
    long long FrameCount() const { return frame_; }
    // True from the frame's start until the end-of-frame pass of the same frame.
    bool InFrameBeforeEndOfFrame() const { return inFrame_; }

    // Registers the passes as phase hooks of `loop` (replacing an earlier attachment).
    void AttachTo(FrameLoop& loop);
    void Detach() { hooks_.clear(); }

    void UpdatePass();
    void RoutinePass();
    void FixedStepPass();
    void LateUpdatePass();
    void EndOfFramePass();
    void FlushDestroys();

    // Raised to every active and enabled behaviour, and to the events below.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    EventSink<bool> ApplicationPaused() { return paused_.AsSink(); }
    EventSink<bool> ApplicationFocused() { return focused_.AsSink(); }
    EventSink<> ApplicationQuitting() { return quitting_.AsSink(); }

    // Walks every object of the loaded scenes (and the kept scene) depth first.
    void VisitAll(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    template <class T>
    T* FindFirstObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitAll(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitAll(includeInactive, [&](const GameObject& go) {
            for (auto* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }

  private:
    // Object services and lifecycle plumbing: reached only through Object, GameObject,
    // Transform, Behaviour, the scene manager and the template cloner.
    friend class Behaviour;
    friend class GameObject;
    friend class Object;
    friend class SceneManager;
    friend class TemplateCloner;
    friend class Transform;

    void RequestDestroy(Object* object, float delaySeconds);
    void KeepAcrossSceneLoads(GameObject& go);
    void RefreshActive(GameObject& go);
    void Reparent(GameObject& go, GameObject* newParent, SceneData* newScene,
                  int siblingIndex = -1);
    GameObject* Attach(std::unique_ptr<GameObject> root, GameObject* parent, SceneData* scene);
    void ComponentAttached(GameObject& go, Component& c);
    void BehaviourEnabledChanged(Behaviour& b);
    void DestroyNow(GameObject& go);
    void DestroyNow(Component& c);

    void Awaken(Behaviour& b);
    void DoEnable(Behaviour& b);
    void DoDisable(Behaviour& b);
    void RunStarts();
    void CompactUpdateList();
    void NotifyDeactivated(GameObject& go);
    void NotifyDestroyed(GameObject& go);
    void ForgetBehaviour(Behaviour& b);
    template <class F>
    void ForEachActive(F&& f, bool startedOnly = true);

    struct PendingDestroy {
        std::shared_ptr<ObjectHandle> handle;
        double due;
    };

    Runtime* previous_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<Behaviour*> updateList_;
    std::vector<Behaviour*> startQueue_;
    bool updateListDirty_ = false;
    int passDepth_ = 0;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<PendingDestroy> dueScratch_;
    std::function<double()> scaledTime_;
    std::function<double()> realTime_;
    long long frame_ = 0;
    bool inFrame_ = false;
    Event<bool> paused_;
    Event<bool> focused_;
    Event<> quitting_;
    std::vector<Subscription> hooks_;
};

}  // namespace pev::engine
