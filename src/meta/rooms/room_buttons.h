#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/models/concept_data_model.h"
#include "foundation/routines/coroutine_runner.h"
#include "meta/loading/concept_asset_loader.h"
#include "meta/loading/concept_loader.h"
#include "meta/screen/asset_load_processing_screen_ui.h"
#include "platform/base/event.h"
#include "platform/content/async_operation_handle.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/tasks/frame_task.h"
#include "ui/buttons/general/general_buttons.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"
#include "ui/toolkit/state_modifiers/concept_slide_listed_items.h"
#include "ui/views/decoration_screen_views.h"

namespace pev {

class CameraToTexture;
class ConceptPreviewController;

namespace room_popups {
inline constexpr const char* kLoadProcessing = AssetLoadProcessingScreenUI::kPopupName;
inline constexpr const char* kNewRoomUnlocked = DecorationNewRoomUnlockedScreenUI::kPopupName;
inline constexpr const char* kNewStoriesComingSoon = "Popup_NewStoriesComingSoon";
inline constexpr const char* kNoConnection = general_popups::kNoConnection;
inline constexpr const char* kNewRoomButton = "Screen_DecorationNewRoomButton";
inline constexpr const char* kRateUs = general_popups::kRateUs;
}  // namespace room_popups

// A button that brings a room's content onto the device behind the download screen
// ("Screen_LoadProcessing"): it tracks the download there, and reports a finished, failed or
// dismissed download once. A dismissal is handled at once; a completion that arrives after
// it changes nothing. The handle is released whichever way the download ends. The flow runs
// on tasks, not on the button's routines, so hiding the button does not stop it.
class RoomDownloadButtonListener : public AbstractButtonListener {
  public:
    using Handle = content::AsyncOperationHandle<>;

    static constexpr const char* kDismissed = "Concept download Dismissed. {0} in {1:00.000}s";
    static constexpr const char* kFailed = "Concept download Dismissed.";

    bool Downloading() const { return _downloading; }

  protected:
    void OnDestroy() override;

    // B: open the screen, download `room`, then C or D.
    void DownloadAndOpenProcessingPopup(std::int32_t room);
    virtual void OnDownloadSucceeded(std::int32_t room) = 0;
    virtual void OnDownloadFailed() = 0;

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<ConceptAssetLoader> _conceptAssetLoader;
    double _downloadTime = 0.0;
    std::function<void(const Handle&)> onHandleDismissed;
    std::function<void(const Handle&)> onHandleCompleted;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

  private:
    tasks::FrameTask<> DownloadRoutine(std::int32_t room);
    void HandleCompleted(const Handle& handle, std::int32_t room);
    void HandleDismissed(Handle handle);
    void Finish(const Handle& handle);

    engine::Ref<AssetLoadProcessingScreenUI> _screen;
    Subscription dismissedSubscription_;
    bool _dismissed = false;
    bool _downloading = false;
};

// The decoration screen's "NewRoomButton": after the last room it announces that more
// stories are coming; otherwise it makes sure the target room is on the device (downloading
// it first when needed) and then finishes the room, which the room loader turns into the
// next room (or a reload of the current one when an older room was on screen).
class DecorationUnlockNewRoomButtonListener : public RoomDownloadButtonListener {
  public:
    static constexpr const char* kTypeName = "DecorationUnlockNewRoomButtonListener";

    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<ConceptAssetLoader> conceptAssetLoader,
                   engine::Ref<CoroutineRunner> routineRunner,
                   std::shared_ptr<di::SignalBus> signalBus,
                   di::Optional<ConceptSlideListedItems> slideListed,
                   engine::Ref<ConceptLoader> conceptLoader,
                   std::shared_ptr<ConceptDataModel> conceptDataModel);

    // The room the button leads to: the current room, plus one when the room on screen is
    // the current one (or later).
    static std::int32_t TargetRoom(std::int32_t currentConcept, std::int32_t loadedConcept);

    void InvokeCompletedEvent(std::int32_t room);

  protected:
    void OnClickListener() override;
    void OnDownloadSucceeded(std::int32_t room) override { InvokeCompletedEvent(room); }
    void OnDownloadFailed() override;

  private:
    tasks::FrameTask<> Unlock(std::int32_t room);

    engine::Ref<CoroutineRunner> _routineRunner;
    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<ConceptSlideListedItems> _slideListed;
    engine::Ref<ConceptLoader> _conceptLoader;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
};

// The preview button of a finished room's row: opens the room in the additive scene
// "ConceptPreview", downloading it first when needed.
class ConceptRoomsPreviewListener : public RoomDownloadButtonListener {
  public:
    static constexpr const char* kTypeName = "ConceptRoomsPreviewListener";

    std::int32_t _conceptIndex = 0;

    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<ConceptAssetLoader> conceptAssetLoader,
                   di::WithId<"ConceptPreviewIndex", std::shared_ptr<DataCarrier<int>>> carrier);
    void SetConceptIndex(std::int32_t room) { _conceptIndex = room; }
    void LoadPreviewScene();

  protected:
    void OnClickListener() override;
    void OnDownloadSucceeded(std::int32_t room) override;
    void OnDownloadFailed() override;

  private:
    tasks::FrameTask<> Open(std::int32_t room);
    std::shared_ptr<DataCarrier<int>> _conceptPreviewIndexCarrier;
};

// The preview's close: photographs the previewed room after the close signal has let the
// room and the map step back, releases the room and unloads the preview scene. Not usable
// from the start of a quest inspection until 1.5 s after it ended.
class ConceptPreviewCloseButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "ConceptPreviewCloseButtonListener";
    static constexpr float kReactivateDelay = 1.5f;

    engine::Ref<CameraToTexture> _cameraToTexture;
    std::string _willCloseSceneName;
    std::string _willOpenSceneName;

    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<ConceptAssetLoader> conceptAssetLoader,
                   engine::Ref<ConceptPreviewController> conceptPreviewController);

  protected:
    void OnClickListener() override;
    void OnDestroy() override;

  private:
    engine::Routine ReactivateLater();

    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<ConceptAssetLoader> _conceptAssetLoader;
    engine::Ref<ConceptPreviewController> _conceptPreviewController;
    engine::Ref<engine::Button> _buttonComponent;
    engine::Coroutine reactivate_;
    Subscription inspectStarted_;
    Subscription inspectCompleted_;
};

// "Screen_DecorationNewRoomButton"'s button: reloads the current room without advancing,
// then closes the screen.
class DecorationLoadNewRoomButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "DecorationLoadNewRoomButtonListener";

    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<PopupManager> popupManager) {
        _signalBus = std::move(signalBus);
        _popupManager = std::move(popupManager);
    }

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<PopupManager> _popupManager;
};

}  // namespace pev
