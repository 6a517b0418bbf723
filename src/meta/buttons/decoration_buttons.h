#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/concept_data_model.h"
#include "foundation/models/player_data.h"
#include "meta/loading/concept_loader.h"
#include "meta/room/concept_player_input_listener.h"
#include "meta/screen/decoration_complete_sequence_controller.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "ui/buttons/new_levels/new_levels.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

class QuestVariationsController;

// The quest of the loaded room being inspected, or null.
QuestVariationsController* InspectedQuestOf(const engine::Ref<ConceptLoader>& conceptLoader);

// A variation picture of the quest bar: shows its variation on the quest (the quest ignores
// it while a change animates) and moves the highlight onto itself.
class ConceptVariationSelectButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "ConceptVariationSelectButtonListener";

    std::int32_t _index = 1;
    engine::Ref<engine::GameObject> selectBackgroundObject;

    void Construct(engine::Ref<ConceptLoader> conceptLoader) { _conceptLoader = conceptLoader; }

  protected:
    void OnClickListener() override;

  private:
    engine::Ref<ConceptLoader> _conceptLoader;
};

// The quest bar's confirm: pays the quest's stars once, by transaction on the model and
// directly on the display copy, then places the chosen variation. Re-choosing the look of
// a decorated quest is free.
class ConceptVariationSelectCompleteButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "ConceptVariationSelectCompleteButtonListener";
    static constexpr const char* kUnsuccessful = " quest place unsuccessful. Required star ";
    static constexpr const char* kStarsFormat = "{0}, you have {1}.";
    static constexpr const char* kSuccessful = " quest place successful. ";
    static constexpr const char* kCompletedQuests = "Completed Quests List: ";

    engine::Ref<DecorationCompleteSequenceController> _decorationCompleteSequenceController;

    void Construct(engine::Ref<ConceptLoader> conceptLoader,
                   std::shared_ptr<ConceptDataModel> conceptDataModel,
                   std::shared_ptr<PlayerData> playerData,
                   di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData);

    // "Completed Quests List: 1-2, 2-0, " for the current room's progress.
    std::string GetCompletedQuests() const;

  protected:
    void OnClickListener() override;

  private:
    engine::Ref<ConceptLoader> _conceptLoader;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
};

// Gives up the quest being inspected: its look goes back, decoration mode stays on.
class ConceptVariationSelectAbortButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "ConceptVariationSelectAbortButtonListener";

    engine::Ref<DecorationCompleteSequenceController> _decorationCompleteSequenceController;

    void Construct(engine::Ref<ConceptLoader> conceptLoader) { _conceptLoader = conceptLoader; }

  protected:
    void OnClickListener() override;

  private:
    engine::Ref<ConceptLoader> _conceptLoader;
};

// Stars short: the quest is given up, decoration mode ends and the level-play flow starts.
class DecorationOpenLevelPlayPopupButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "DecorationOpenLevelPlayPopupButtonListener";

    engine::Ref<DecorationCompleteSequenceController> _decorationCompleteSequenceController;

    void Construct(di::Optional<ILevelPlayOpener> levelPlayOpener,
                   engine::Ref<ConceptLoader> conceptLoader);

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<ILevelPlayOpener> _levelPlayOpener;
    engine::Ref<ConceptLoader> _conceptLoader;
};

// Decoration mode on and off.
class DecorationBrushButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "DecorationBrushButtonListener";

    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   engine::Ref<ConceptLoader> conceptLoader);

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<ConceptLoader> _conceptLoader;
};

// A silent tap catcher over a room: only its own listener is on the click, and its
// interactable flag follows the signals it subscribes to, for as long as it lives.
class RoomTapButtonListener : public AbstractButtonListener {
  public:
    void EnableButton();
    void DisableButton();

  protected:
    void Awake() override { AddClickListener(); }
    void OnDestroy() override { subscriptions_.Clear(); }

    SubscriptionBag subscriptions_;
};

// The tap on the room in decoration mode: inspects the quest under the finger. It takes taps
// only in decoration mode and never while a quest is inspected.
class DecorationCallRaycastButtonListener : public RoomTapButtonListener {
  public:
    static constexpr const char* kTypeName = "DecorationCallRaycastButtonListener";

    void Construct(std::shared_ptr<ConceptPlayerInputListener> conceptPlayerInputListener,
                   std::shared_ptr<di::SignalBus> signalBus,
                   engine::Ref<ConceptLoader> conceptLoader);

    // Only while the loaded room is in decoration mode.
    void TryActivateButton() override;

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<ConceptPlayerInputListener> _conceptPlayerInputListener;
    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<ConceptLoader> _conceptLoader;
};

}  // namespace pev
