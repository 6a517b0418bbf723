#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/pointer_event_data.h"

namespace pev::engine {

class BaseInputModule;

// The hub of UI input. Once per frame, in the input phase (after Input has taken the
// frame's pointer events and canvases have been placed), it lets its input module route
// the pointers: a press goes to the top-most UI element under it that takes taps, across
// every enabled ray caster (overlay canvases over camera and world ones, then sorting
// layer, sorting order, draw order, distance). A press that lands on the UI belongs to the
// UI for its whole gesture: IsPointerConsumedByUI is true from the press until the frame of
// the release, and the board's touch input must ignore that pointer. Only the first enabled
// event system (`current`) routes.
class EventSystem : public Behaviour {
  public:
    static constexpr const char* kDefaultObjectName = "EventSystem";

    static EventSystem* current();
    // The current event system, creating an object "EventSystem" with an EventSystem and a
    // StandaloneInputModule when there is none.
    static EventSystem* EnsureExists();

    // Pixels a pointer must move from its press before a drag begins.
    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int px) { dragThreshold_ = px < 0 ? 0 : px; }

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object and selects the new one (their select handlers run).
    void SetSelectedGameObject(GameObject* go);

    // Every UI element under the pointer's position, top-most first.
    void RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) const;

    // The pointer lies over a UI element that takes taps (as of this frame's routing).
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // The pointer's current gesture started on the UI (see above). False without an event
    // system.
    static bool IsPointerConsumedByUI(int pointerId = 0);

    BaseInputModule* currentInputModule() const;
    // One routing pass (the frame's input-phase hook runs it).
    void Process();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterUiTypes();
    int dragThreshold_ = 10;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    Subscription hook_;
};

// Turns raw input into UI events for the event system on its object.
class BaseInputModule : public Behaviour {
  public:
    virtual void Process() = 0;
    virtual bool IsPointerOverGameObject(int pointerId) const = 0;
    virtual bool IsPointerConsumed(int pointerId) const = 0;
    EventSystem* eventSystem() const { return GetComponent<EventSystem>(); }
};

// Routes touches (the mouse is finger 0): per finger, enter/exit as it moves over elements,
// down on the element that takes the press, up and click on release (a click only when the
// release lands on the pressed element), and drags (begin once the pointer moved the drag
// threshold from its press, then drag, end at release; the pressed element gets its up
// when a different object takes the drag, and then no click). A cancelled touch ends like
// a release but clicks nothing.
class StandaloneInputModule : public BaseInputModule {
  public:
    void Process() override;
    bool IsPointerOverGameObject(int pointerId) const override;
    bool IsPointerConsumed(int pointerId) const override;
    // The state of a pointer (null when it is not down and was not released this frame).
    const PointerEventData* GetPointerData(int pointerId) const;

  protected:
    void OnDisable() override;

  private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        bool consumed = false;
        bool seen = false;
    };
    Pointer& Get(int id);
    void Press(Pointer& p, GameObject* over, float now);
    void Release(Pointer& p, GameObject* over, bool cancelled);
    void Drag(Pointer& p, int threshold);
    void HandleEnterExit(PointerEventData& e, GameObject* newEnter);
    void ExitAll(PointerEventData& e);

    std::vector<Pointer> pointers_;
    std::vector<RaycastResult> hits_;
};

}  // namespace pev::engine
