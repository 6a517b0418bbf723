/*
 * Declares the list row that shows one room in one of three looks. The panel attaches itself and
 * then passes the room's entry; from there the row follows the current room through its own model
 * subscription. The state and the progress figures are results of that set-up, and callers can
 * only read them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/fly_text/fly_text_provider.h"
#include "foundation/models/concept_data_model.h"
#include "meta/loading/concept_loader.h"
#include "meta/rooms/room_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/toolkit/list/recycling_list_view.h"

namespace pev {

// The name is enough here, since the row holds only a reference and passes pointers; the source
// file includes the full type for PhotoFor.
class RoomPanel;

// A row of the rooms list: a finished room (its photo, the preview button, the badge), the
// room in progress (its picture, its progress when it is the room on the map, the button to
// the map page) or a locked room (its empty picture in grey, the lock that says why).
class RoomStage : public RecyclingListViewItem {
  public:
    static constexpr const char* kTypeName = "RoomStage";
    static constexpr const char* kLockMessage = "Description_Room_Lock";
    // Followed by the room number, so the row of room 7 is named Room_7.
    static constexpr const char* kRowPrefix = "Room_";
    static constexpr float kLockScaleUp = 0.8f;
    static constexpr float kLockScaleDown = 0.5f;
    static constexpr float kLockScale = 1.5f;

    // Decided by the room number alone: below the current room, equal to it, or above it.
    enum class State { Completed, InProgress, Locked };

    engine::Ref<engine::Text> _conceptName;
    engine::Ref<engine::GameObject> _spawnButtonGroup;
    // Put on the picture of a locked room and taken off again in the other two states.
    engine::Ref<engine::Material> _grayScaleMaterial;
    engine::Ref<engine::GameObject> _lockObject;
    engine::Ref<engine::GameObject> _completedBadge;
    engine::Ref<engine::Image> _conceptImage;
    engine::Ref<engine::Button> _slideDecorationButton;
    engine::Ref<engine::Button> _lockMessageButton;
    engine::Ref<engine::Transform> _flyTextPosition;
    engine::Ref<engine::GameObject> _progressBarGroup;
    engine::Ref<engine::Text> _progressBarText;
    engine::Ref<engine::Slider> _progressBar;

    void Construct(std::shared_ptr<ConceptDataModel> conceptDataModel,
                   di::Optional<ConceptLoader> conceptLoader,
                   di::Optional<FlyTextProvider> flyTextProvider,
                   di::Optional<SliderMenuController> sliderController,
                   std::shared_ptr<di::SignalBus> signalBus);

    // The type needs its namespace here, because this accessor has the same name and hides it
    // inside the class.
    const pev::RoomData& RoomData() const { return roomData; }
    // Stores the entry and sets the row up for the current room.
    void SetRoomData(const pev::RoomData& data);
    // Call it before SetRoomData, or a finished room shows its stock picture instead of its photo.
    void SetRoomPanel(RoomPanel* panel);
    // Null until a panel is attached, which is how the panel tells new rows from those it has
    // already registered.
    RoomPanel* Panel() const { return _roomPanel.Get(); }
    engine::Text* ConceptName() const { return _conceptName.Get(); }
    State CurrentState() const { return state_; }
    // The figures last put on the bar; hiding the bar or reusing the row does not reset them, so
    // they mean something only while the progress group is shown.
    float CurrentProgress() const { return _currentProgress; }
    float Capacity() const { return _capacity; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void SetUp(std::int32_t currentConcept);
    void ShowCompleted(std::int32_t room);
    void ShowInProgress();
    void ShowLocked();
    void ApplyProgressRule();
    void ShowProgress();
    void SlideToMap();
    void ShowLockMessage();

    engine::Ref<RoomPanel> _roomPanel;
    AddressableConcept _addressableConcept;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    engine::Ref<ConceptLoader> _conceptLoader;
    std::shared_ptr<FlyTextProvider> _flyTextProvider;
    engine::Ref<SliderMenuController> _sliderController;
    std::shared_ptr<di::SignalBus> _signalBus;
    float _currentProgress = 0.0f;
    float _capacity = 0.0f;
    pev::RoomData roomData;
    // Locked is only the starting value until SetRoomData runs.
    State state_ = State::Locked;
    // Set by the first SetRoomData and never cleared, as a reused row goes straight from one room
    // to the next.
    bool hasData_ = false;
    Subscription progressChanged_;
    // Held only while an in-progress row waits for a room to start; SetUp drops it, so a reused
    // row does not react for its former room.
    Subscription conceptStarted_;
    Subscription slideClick_;
    Subscription lockClick_;
};

}  // namespace pev
