/*
 * Keeps a stack of popups whose last entry is the active one, and runs opening and closing as
 * coroutines that wait for the animations. Opening pushes the popup, builds its inactive window,
 * hides the shown ones unless the call is additive, and ticks; the tick shows the top window and
 * places the background. A normal close plays the pop-out, removes the entry and its window, and
 * ticks again so the popup beneath returns. The stack can change during a wait, so code that needs
 * the top afterwards reads it again.
 */
#include "ui/popup/popup_manager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "foundation/routines/wait_for.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "ui/popup/popup_container.h"

namespace pev {
namespace {

constexpr const char* kWindowSuffix = " Container";

std::string NameOf(const Popup* popup) {
    return popup ? popup->name() : std::string("null");
}

}  // namespace

PopupManager::PopupManager(engine::Ref<engine::Transform> popupParent,
                           engine::Ref<engine::GameObject> popupBackground,
                           engine::Ref<CoroutineRunner> coroutineRunner,
                           std::shared_ptr<di::IInstantiator> container,
                           std::shared_ptr<di::SignalBus> signalBus)
    : _popupParent(std::move(popupParent)),
      _popupBackground(std::move(popupBackground)),
      _coroutineRunner(std::move(coroutineRunner)),
      _container(std::move(container)),
      _signalBus(std::move(signalBus)) {}

PopupManager::~PopupManager() {
    Dispose();
}

// Runs once, whether called directly or by the destructor. Setting the flag first also makes Start
// refuse new routines from here on, and the running ones are stopped because they use this
// object's members.
void PopupManager::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (CoroutineRunner* runner = _coroutineRunner.Get()) {
        for (const engine::Coroutine& routine : _routines) runner->StopCoroutine(routine);
    }
    _routines.clear();
    // The container holds this manager; letting it go breaks the cycle.
    _container.reset();
}

void PopupManager::Log(const std::string& message) const {
    engine::Debug::Log(kLogPrefix + message);
}

// The way routines get onto the shared runner, and the record Dispose needs to stop them. Finished
// handles are dropped at each call so the list does not grow. The returned handle is empty after
// Dispose or without a runner, which is why callers test it before waiting on it.
engine::Coroutine PopupManager::Start(engine::Routine routine) {
    CoroutineRunner* runner = _coroutineRunner.Get();
    if (_disposed || !runner) return {};
    std::erase_if(_routines, [](const engine::Coroutine& c) { return c.IsDone(); });
    engine::Coroutine handle = runner->TryStartCoroutine(std::move(routine));
    if (handle && !handle.IsDone()) _routines.push_back(handle);
    return handle;
}

// ---- Loading and queries -------------------------------------------------------------------

Popup* PopupManager::GetPopupWithGiveName(const std::string& popupName) const {
    const std::string key = kAssetFolder + popupName;
    engine::Object* asset = engine::AssetLibrary::Instance().Load(key);
    auto* popup = dynamic_cast<Popup*>(asset);
    if (!popup) {
        // The library has logged its own line for a key it could not read.
        const std::string cause = asset ? "Asset '" + key + "' is not a Popup"
                                        : "Asset '" + key + "' could not be loaded";
        engine::Debug::Log(kNotFound + cause);
    }
    return popup;
}

bool PopupManager::IsPopupActive(const Popup* popup) const {
    return popup && ActivePopup() == popup;
}

bool PopupManager::IsPopupInStack(const Popup* popup) const {
    return popup && std::any_of(popupStack.begin(), popupStack.end(),
                                [popup](const engine::Ref<Popup>& p) { return p == popup; });
}

// Null means either an empty stack or a top entry whose asset is gone; CloseAllRoutine tells the
// two apart by checking the stack first.
Popup* PopupManager::ActivePopup() const {
    return popupStack.empty() ? nullptr : popupStack.back().Get();
}

// Gives the main view recorded in the window's PopupContainer, not the window itself, which also
// holds the additional views.
engine::GameObject* PopupManager::ActivePopupObjectInScene() const {
    Popup* top = ActivePopup();
    engine::GameObject* window = top ? top->ObjectInScene.Get() : nullptr;
    auto* container = window ? window->GetComponent<PopupContainer>() : nullptr;
    return container ? container->Popup() : nullptr;
}

engine::Transform* PopupManager::ActivePopupSubContainerInScene() const {
    Popup* top = ActivePopup();
    engine::GameObject* window = top ? top->ObjectInScene.Get() : nullptr;
    auto* container = window ? window->GetComponent<PopupContainer>() : nullptr;
    return container ? container->SubContainer() : nullptr;
}

const std::vector<engine::Ref<const engine::ObjectTemplate>>*
PopupManager::AdditionalsOfActivePopup() const {
    Popup* top = ActivePopup();
    return top ? &top->Additionals() : nullptr;
}

void PopupManager::OpenBackground() {
    if (engine::GameObject* background = _popupBackground.Get()) background->SetActive(true);
}

void PopupManager::CloseBackground() {
    if (engine::GameObject* background = _popupBackground.Get()) background->SetActive(false);
}

// ---- Stack and window ----------------------------------------------------------------------

bool PopupManager::AddPopupToStack(Popup* popup) {
    if (!popup) {
        Log("Exception: null popup object sent to manager!");
        return false;
    }
    // A popup has a single window reference, so a second entry for it would share that window and
    // lose it when the first was closed.
    if (IsPopupInStack(popup)) {
        Log("Exception: Popup stack contains " + popup->name() + " already!");
        return false;
    }
    Log(popup->name() + " added to popup stack.");
    popupStack.emplace_back(popup);
    GenerateWindow(*popup);
    return true;
}

// Builds the window once per opening: one that still exists is kept. Without a view template,
// ObjectInScene stays null, and the routines that show, hide or animate windows skip such a popup.
void PopupManager::GenerateWindow(Popup& popup) {
    if (popup.ObjectInScene.Get()) return;
    const engine::ObjectTemplate* view = popup.Prefab();
    if (!view) {
        engine::Debug::LogError(kLogPrefix + popup.name() + " has no view template");
        return;
    }
    engine::GameObject* window =
        engine::GameObject::CreateUI(view->name() + kWindowSuffix, _popupParent.Get());
    // Inactive before the views come in, so their Awake and OnEnable wait for the first show.
    window->SetActive(false);
    auto* rect = dynamic_cast<engine::RectTransform*>(window->transform());
    if (rect) {
        engine::RectTransformUtility::Stretch(*rect);
        rect->SetLocalScale(1.0f);
        rect->SetLocalPosition({0, 0, 0});
    }
    auto* container = window->AddComponent<PopupContainer>();
    for (const auto& additional : popup.Additionals()) {
        if (const engine::ObjectTemplate* extra = additional.Get())
            _container->InstantiatePrefab(*extra, window->transform());
    }
    // The main view goes in after the additional ones because Popup::PopupTransformInScene takes
    // the last child as the view to animate. With one additional view, that is child 0 and the
    // main view is child 1.
    engine::GameObject* main = _container->InstantiatePrefab(*view, window->transform());
    container->popup = main;
    container->subContainer =
        main ? main->transform()->Find(PopupContainer::kSubContainerName) : nullptr;
    popup.ObjectInScene = window;
}

// Clearing the reference lets GenerateWindow build a fresh window the next time this popup is
// opened.
void PopupManager::DestroyWindow(Popup& popup) {
    if (engine::GameObject* window = popup.ObjectInScene.Get()) engine::Object::Destroy(window);
    popup.ObjectInScene = nullptr;
}

void PopupManager::RemoveFromStack(Popup& popup) {
    std::erase_if(popupStack, [&](const engine::Ref<Popup>& p) { return p.Get() == &popup; });
    DestroyWindow(popup);
}

void PopupManager::ArrangeBackground(bool openBackground) {
    engine::GameObject* background = _popupBackground.Get();
    if (!background) return;
    if (!popupStack.empty() && openBackground) {
        background->SetActive(true);
        // Directly beneath the newest window, the parent's last child.
        engine::Transform* parent = _popupParent.Get();
        const int children = parent ? static_cast<int>(parent->childCount()) : 0;
        // The count includes the background. With the background and windows A and B it is 3, so
        // the background goes to index 1, between A and B; with a single window it goes to index
        // 0, beneath it.
        background->transform()->SetSiblingIndex(children - 2);
    } else {
        background->SetActive(false);
    }
}

// ---- Open ----------------------------------------------------------------------------------

engine::Coroutine PopupManager::OpenPopup(Popup* popup, bool openBackground) {
    return Start(OpenRoutine(popup, openBackground));
}

engine::Coroutine PopupManager::OpenPopup(const std::string& popupName, bool openBackground) {
    return OpenPopup(GetPopupWithGiveName(popupName), openBackground);
}

// Pushes at once rather than inside a routine, so the popup is already the active one when this
// returns. The windows beneath stay visible.
engine::Coroutine PopupManager::OpenPopupAdditively(Popup* popup, bool openBackground) {
    if (!AddPopupToStack(popup)) return {};
    return Tick(openBackground);
}

engine::Coroutine PopupManager::OpenPopupAdditively(const std::string& popupName,
                                                    bool openBackground) {
    return OpenPopupAdditively(GetPopupWithGiveName(popupName), openBackground);
}

// The popup is pushed before the others are hidden. Its window is still inactive then, so
// HidePopups passes over it and the tick shows it afterwards. Hidden popups stay on the stack and
// come back when they reach the top again.
engine::Routine PopupManager::OpenRoutine(engine::Ref<Popup> popup, bool openBackground) {
    if (!AddPopupToStack(popup.Get())) co_return;
    co_yield HidePopups();
    engine::Coroutine show = Tick(openBackground);
    if (show) co_yield show;
}

engine::Routine PopupManager::HidePopups() {
    // A copy: the stack may change while a pop-out plays.
    const std::vector<engine::Ref<Popup>> stack = popupStack;
    // Newest first, and one after another: two shown windows with pop-outs of 0.3 seconds take
    // about 0.6 seconds in all. Inactive windows cost no wait.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        Popup* popup = it->Get();
        engine::GameObject* window = popup ? popup->ObjectInScene.Get() : nullptr;
        if (!window || !window->activeSelf()) continue;
        const float duration = popup->PlayPopOutAnimation(popup->PopupTransformInScene());
        if (duration > std::numeric_limits<float>::denorm_min())
            co_yield WaitFor::Seconds(duration);
        // Looked up again because the popup may have been closed, and its window destroyed, during
        // the wait.
        if (engine::GameObject* still = popup->ObjectInScene.Get()) still->SetActive(false);
    }
}

// Brings the screen in line with the stack after a change. On an empty stack it shows nothing and
// hides the background, whatever openBackground says.
engine::Coroutine PopupManager::Tick(bool openBackground) {
    if (!popupStack.empty()) {
        engine::Coroutine show = Start(ActivateFirstPopup());
        ArrangeBackground(openBackground);
        return show;
    }
    Log(kEmptyStack);
    ArrangeBackground(openBackground);
    return {};
}

engine::Routine PopupManager::ActivateFirstPopup() {
    Popup* top = ActivePopup();
    engine::GameObject* window = top ? top->ObjectInScene.Get() : nullptr;
    // A window already shown is left as it is, so a tick that changes nothing replays no pop-in
    // and raises no opened event.
    if (!window || window->activeSelf()) co_return;
    window->SetActive(true);
    const float duration = top->PlayPopInAnimation(top->PopupTransformInScene());
    if (duration > 0.0f) {
        co_yield WaitFor::Seconds(duration);
    } else {
        // Without an animation the routine still waits once, so the opened event does not fire in
        // the same step as the activation.
        co_yield nullptr;
    }
    // Whatever is on top when the pop-in ends.
    if (Popup* now = ActivePopup()) _popupOpened.Invoke(now);
}

// ---- Close ---------------------------------------------------------------------------------

engine::Coroutine PopupManager::ClosePopup(Popup* popup, bool ignoreTick) {
    const std::string requested = NameOf(popup);
    Log("popup close request : " + requested);
    if (popupStack.empty()) {
        _allPopupClosed.Invoke();
        Log(kEmptyStack);
        return {};
    }
    Popup* top = ActivePopup();
    if (!popup || !top || top->name() != popup->name()) {
        Log("You tried to close '" + requested + "' but open popups name is '" + NameOf(top) +
            "'.");
        return {};
    }
    return Start(CloseRoutine(top, ignoreTick));
}

engine::Coroutine PopupManager::ClosePopup(const std::string& popupName, bool ignoreTick) {
    return ClosePopup(GetPopupWithGiveName(popupName), ignoreTick);
}

// ignoreTick leaves out the step that shows the popup beneath, for callers that will open or close
// another one straight away.
engine::Routine PopupManager::CloseRoutine(engine::Ref<Popup> popup, bool ignoreTick) {
    Popup* remembered = popup.Get();
    if (!remembered) co_return;
    const float duration = remembered->PlayPopOutAnimation(remembered->PopupTransformInScene());
    if (duration > 0.0f) {
        co_yield WaitFor::Seconds(duration);
    } else {
        co_yield nullptr;
    }
    // Another routine may have emptied the stack while the pop-out played; then there is nothing
    // left to remove.
    if (popupStack.empty()) co_return;
    Popup* current = ActivePopup();
    if (current != popup.Get()) {
        // A popup was pushed above while the pop-out played. Closing that newer top would
        // close what nobody asked to close and leave a waiting flow waiting for ever, so
        // the asked-for popup goes from where it lies and the newer top is left alone.
        Log("The active popup was '" + NameOf(popup.Get()) + "' but the topmost popup '" +
            NameOf(current) + "' will be closed. This is possibly a race condition.");
        co_yield CloseWhereItLiesRoutine(popup);
        co_return;
    }
    RemoveFromStack(*current);
    co_yield WaitFor::EndOfFrame();
    // Raised before the tick, so listeners hear of the close before the popup beneath starts its
    // pop-in.
    _popupClosed.Invoke(popup.Get());
    if (!ignoreTick) {
        engine::Coroutine show = Tick(true);
        if (show) co_yield show;
    }
    // Read after the tick's wait, so a popup opened in the meantime keeps the all-closed event
    // from firing.
    if (popupStack.empty()) _allPopupClosed.Invoke();
}

engine::Coroutine PopupManager::ClosePopupWhereItLies(Popup* popup) {
    return Start(CloseWhereItLiesRoutine(popup));
}

engine::Coroutine PopupManager::ClosePopupWhereItLies(const std::string& popupName) {
    return ClosePopupWhereItLies(GetPopupWithGiveName(popupName));
}

// Removes the popup from any depth without a pop-out or a tick, so the other windows and the
// background stay as they are. The closed event is still raised; a popup not on the stack ends the
// routine without one.
engine::Routine PopupManager::CloseWhereItLiesRoutine(engine::Ref<Popup> popup) {
    if (!IsPopupInStack(popup.Get())) co_return;
    RemoveFromStack(*popup.Get());
    co_yield WaitFor::EndOfFrame();
    _popupClosed.Invoke(popup.Get());
}

// ---- Close then open, close all ------------------------------------------------------------

engine::Coroutine PopupManager::CloseThenOpenPopup(Popup* closePopup, Popup* openPopup,
                                                   bool openBackground) {
    return Start(CloseThenOpenRoutine(closePopup, openPopup, openBackground, false));
}

engine::Coroutine PopupManager::CloseThenOpenPopup(const std::string& closePopupName,
                                                   const std::string& openPopupName,
                                                   bool openBackground) {
    Popup* closing = GetPopupWithGiveName(closePopupName);
    Popup* opening = GetPopupWithGiveName(openPopupName);
    return CloseThenOpenPopup(closing, opening, openBackground);
}

engine::Coroutine PopupManager::CloseThenOpenPopupAdditively(Popup* closePopup, Popup* openPopup) {
    return Start(CloseThenOpenRoutine(closePopup, openPopup, true, true));
}

engine::Coroutine PopupManager::CloseThenOpenPopupAdditively(const std::string& closePopupName,
                                                             const std::string& openPopupName) {
    Popup* closing = GetPopupWithGiveName(closePopupName);
    Popup* opening = GetPopupWithGiveName(openPopupName);
    return CloseThenOpenPopupAdditively(closing, opening);
}

// The close skips its tick so that the popup beneath does not flash up between the two. If the
// close is refused, for example because closePopup is not on top, the routine waits one step and
// opens the new popup all the same.
engine::Routine PopupManager::CloseThenOpenRoutine(engine::Ref<Popup> closePopup,
                                                   engine::Ref<Popup> openPopup,
                                                   bool openBackground, bool additively) {
    engine::Coroutine closing = ClosePopup(closePopup.Get(), true);
    if (closing) {
        co_yield closing;
    } else {
        co_yield nullptr;
    }
    if (!additively) {
        // This branch hides the popups still shown before the new one appears; the additive branch
        // leaves them visible and always asks for the background.
        co_yield OpenRoutine(openPopup, openBackground);
    } else if (AddPopupToStack(openPopup.Get())) {
        engine::Coroutine show = Tick(true);
        if (show) co_yield show;
    }
}

engine::Coroutine PopupManager::CloseAllPopups() {
    return Start(CloseAllRoutine());
}

engine::Routine PopupManager::CloseAllRoutine() {
    // The stack is read afresh on each pass, so a popup opened while others are closing is closed
    // as well.
    while (!popupStack.empty()) {
        if (!ActivePopup()) {
            // An entry whose asset was unloaded can't be closed by name.
            popupStack.pop_back();
            continue;
        }
        // Only the last close ticks. With three popups the flag is true, true, false, so the lower
        // ones are not popped in just to be closed, and the final tick finds the stack empty and
        // hides the background.
        engine::Coroutine closing = ClosePopup(ActivePopup(), popupStack.size() > 1);
        if (closing) {
            co_yield closing;
        } else {
            co_yield nullptr;
        }
    }
    _allPopupClosed.Invoke();
}

}  // namespace pev
