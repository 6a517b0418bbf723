#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/routines/coroutine_runner.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "ui/popup/popup.h"

namespace pev {

// The one stack through which every dialog, screen and bar of a scene opens and closes.
// The top entry is the active popup; those beneath are hidden, or stay visible when the
// popup above them was opened additively. Opens and closes are routines on the app-wide
// runner; their first steps run before the call returns. Only the manager raises its
// events: `PopupOpened` when a pop-in has finished, `PopupClosed` once a popup is off the
// stack and its window gone, `AllPopupClosed` when the stack is empty.
class PopupManager : public di::IDisposable {
  public:
    static constexpr const char* kLogPrefix = "PopupManager | ";
    static constexpr const char* kAssetFolder = "popups/";
    static constexpr const char* kNotFound = "Popup cant found. ";
    static constexpr const char* kEmptyStack = "popup stack is empty.";

    PEV_INJECT(PopupManager, engine::Ref<engine::Transform> popupParent,
               engine::Ref<engine::GameObject> popupBackground,
               engine::Ref<CoroutineRunner> coroutineRunner,
               std::shared_ptr<di::IInstantiator> container,
               std::shared_ptr<di::SignalBus> signalBus);
    ~PopupManager() override;

    engine::Coroutine OpenPopup(Popup* popup, bool openBackground = true);
    engine::Coroutine OpenPopup(const std::string& popupName, bool openBackground = true);
    // Pushes and shows at once, leaving the popups beneath as they are. The show routine,
    // or an empty handle when the push was refused.
    engine::Coroutine OpenPopupAdditively(Popup* popup, bool openBackground = true);
    engine::Coroutine OpenPopupAdditively(const std::string& popupName, bool openBackground = true);
    // Closes the top popup when its name is the one asked for; with `ignoreTick` the popup
    // beneath is not shown again and the background is left as it is.
    engine::Coroutine ClosePopup(Popup* popup, bool ignoreTick = false);
    engine::Coroutine ClosePopup(const std::string& popupName, bool ignoreTick = false);
    // Takes the popup off the stack wherever it lies (hidden or shown), destroys its window
    // and raises `PopupClosed` at the end of the frame. Nothing beneath or above is shown
    // again and the background stays. Nothing happens when it is not on the stack.
    engine::Coroutine ClosePopupWhereItLies(Popup* popup);
    engine::Coroutine ClosePopupWhereItLies(const std::string& popupName);
    engine::Coroutine CloseThenOpenPopup(Popup* closePopup, Popup* openPopup,
                                         bool openBackground = true);
    engine::Coroutine CloseThenOpenPopup(const std::string& closePopupName,
                                         const std::string& openPopupName,
                                         bool openBackground = true);
    engine::Coroutine CloseThenOpenPopupAdditively(Popup* closePopup, Popup* openPopup);
    engine::Coroutine CloseThenOpenPopupAdditively(const std::string& closePopupName,
                                                   const std::string& openPopupName);
    engine::Coroutine CloseAllPopups();

    void OpenBackground();
    void CloseBackground();

    // The asset "popups/<name>", the same object for the same name; null (logged) when
    // there is none.
    Popup* GetPopupWithGiveName(const std::string& popupName) const;
    bool IsPopupActive(const Popup* popup) const;
    bool IsPopupInStack(const Popup* popup) const;

    Popup* ActivePopup() const;
    engine::GameObject* ActivePopupObjectInScene() const;
    engine::Transform* ActivePopupSubContainerInScene() const;
    // The additional views of the top popup, or null when the stack is empty.
    const std::vector<engine::Ref<const engine::ObjectTemplate>>* AdditionalsOfActivePopup() const;

    engine::Transform* PopupParent() const { return _popupParent.Get(); }
    engine::Transform* GetWindowTransform() const { return _popupParent.Get(); }
    engine::GameObject* PopupBackground() const { return _popupBackground.Get(); }
    // Bottom first: the last entry is the top.
    const std::vector<engine::Ref<Popup>>& PopupStack() const { return popupStack; }

    EventSink<Popup*> PopupOpened() { return _popupOpened.AsSink(); }
    EventSink<Popup*> PopupClosed() { return _popupClosed.AsSink(); }
    EventSink<> AllPopupClosed() { return _allPopupClosed.AsSink(); }

    // Stops the routines in flight, so an ended scene raises nothing.
    void Dispose() override;

  private:
    void Log(const std::string& message) const;
    engine::Coroutine Start(engine::Routine routine);

    bool AddPopupToStack(Popup* popup);
    void GenerateWindow(Popup& popup);
    void RemoveFromStack(Popup& popup);
    void DestroyWindow(Popup& popup);
    engine::Coroutine Tick(bool openBackground);
    void ArrangeBackground(bool openBackground);

    engine::Routine OpenRoutine(engine::Ref<Popup> popup, bool openBackground);
    engine::Routine HidePopups();
    engine::Routine ActivateFirstPopup();
    engine::Routine CloseRoutine(engine::Ref<Popup> popup, bool ignoreTick);
    engine::Routine CloseWhereItLiesRoutine(engine::Ref<Popup> popup);
    engine::Routine CloseThenOpenRoutine(engine::Ref<Popup> closePopup,
                                         engine::Ref<Popup> openPopup, bool openBackground,
                                         bool additively);
    engine::Routine CloseAllRoutine();

    engine::Ref<engine::Transform> _popupParent;
    engine::Ref<engine::GameObject> _popupBackground;
    engine::Ref<CoroutineRunner> _coroutineRunner;
    std::shared_ptr<di::IInstantiator> _container;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::vector<engine::Ref<Popup>> popupStack;
    std::vector<engine::Coroutine> _routines;
    bool _disposed = false;

    Event<Popup*> _popupOpened;
    Event<Popup*> _popupClosed;
    Event<> _allPopupClosed;
};

}  // namespace pev
