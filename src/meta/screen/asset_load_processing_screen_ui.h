#pragma once

#include <string>

#include "foundation/behaviours/slow_behaviour.h"
#include "platform/base/event.h"
#include "platform/content/async_operation_handle.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/slider.h"

namespace pev {

// The download screen ("Screen_LoadProcessing"): it follows one content download, shows the
// spinner and the bar once the download has taken longer than `showAfter`, hides them when it
// ends (failed or not) and lets the player dismiss it. It only polls, at its slow late tick;
// what a finished or dismissed download means is its opener's business.
class AssetLoadProcessingScreenUI : public SlowBehaviour {
  public:
    static constexpr const char* kTypeName = "AssetLoadProcessingScreenUI";
    static constexpr const char* kPopupName = "Screen_LoadProcessing";
    static constexpr const char* kProgressLog =
        "Progress={0:0.00}% status={1} name={2} exception={3}";

    // Editor fields.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> loaderObject;
    engine::Ref<engine::GameObject> progressBarObject;
    engine::Ref<engine::Slider> progressBar;
    float showAfter = 0.05f;

    // Ignored for the handle already tracked, an invalid one and one that is done.
    void TrackOperation(const content::AsyncOperationHandle<>& handle);
    // Back to idle; the dismissed flag stays.
    void StopTracking();
    void ShowAll();
    void HideAll();
    void Show();
    void Hide();
    void ShowProgressBar();
    void HideProgressBar();

    bool IsOperationDismissed() const { return _isOperationDismissed; }
    bool IsOperationDone() const { return _isOperationDone; }
    const content::AsyncOperationHandle<>& Operation() const { return _operationHandle; }
    float Duration() const { return _duration; }
    EventSink<const content::AsyncOperationHandle<>&> OnHandleDismissed() {
        return onHandleDismissed_.AsSink();
    }
    // The close button's handler.
    void Dismiss();

  protected:
    void Awake() override;
    void OnDestroy() override;
    void SlowLateTick() override;

  private:
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

    float _duration = 0.0f;
    bool _isOperationDone = false;
    bool _isOperationDismissed = false;
    content::AsyncOperationHandle<> _operationHandle;
    Event<const content::AsyncOperationHandle<>&> onHandleDismissed_;
};

}  // namespace pev
