#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/inout/in_out_controllers.h"
#include "economy/inout/screens/claim_screen_reference_holders.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace pev {

// The common parts of the flights that show their items on a screen first.
class ScreenInOutController : public ConsumableInOutController {
  public:
    using Places = std::vector<engine::Ref<engine::GameObject>>;
    static constexpr float kPopGap = 0.2f;

  protected:
    static void ShowBackground(InOutBackgroundController* background);
    // Pops the entries into the grid, one frame and kPopGap apart, each scaling to one over
    // `popDuration`; the list keeps one slot per entry (empty where an entry has no
    // template) so item i is entry i. Extra entries share the last place. Stops when the
    // screen goes or the flight ends.
    engine::Routine PopIntoGrid(engine::Ref<engine::Behaviour> screen, Places places,
                                ConsumableItemDataHelper::EntryAmounts entries, float popDuration,
                                std::uint64_t flight);
    // The screen from `prefab` at the holder's claim-screen parent, through the references'
    // instantiator so its components are injected. Null without a template.
    engine::GameObject* CreateScreen(const engine::ObjectTemplate* prefab,
                                     engine::Transform* parent);
    engine::Transform* ScreenParent() const;
    // One item under `parent` at `position`, scale zero, shown with its amount; null when
    // the entry has no template.
    ConsumableItemInOut* SpawnOnScreen(const ConsumableItemObjectReference* reference,
                                       std::int64_t amount, engine::Transform* parent,
                                       engine::Vector3 position, bool showParticle);
    // The default flight of item `index` with the landing commit of its share.
    engine::Coroutine FlyItem(std::size_t index, const ConsumableItemObjectReference* reference,
                              std::int64_t amount);
    bool AllItemsGone() const;
    void KillItems();
    // Stops the running step on `runner`, ends the flight, kills the items and destroys the
    // screen (when it is still there).
    void KillScreenSequence(pev::CoroutineRunner* runner, const engine::Coroutine& running,
                            const engine::Ref<engine::Behaviour>& screen);

    // Each start and each kill opens a new flight number; a routine of an older one stops.
    std::uint64_t NewFlight() { return ++screenFlight_; }
    bool Ended(std::uint64_t flight) const { return flight != screenFlight_; }

  private:
    std::uint64_t screenFlight_ = 0;
};

// A claim screen over the map: the items pop into a grid, the background fades and the
// items fly to their bars on their own.
class MultipleInOutController : public ScreenInOutController {
  public:
    static constexpr const char* kTargetLog = "MultipleInOut - InOutMapTarget : ";
    static constexpr const char* kKilled = "Probably inout sequence killed!";
    static constexpr const char* kScreenGone =
        "Probably inout sequence killed! MultipleInOutScreenReferenceHolder is null";

    engine::Ref<const engine::ObjectTemplate> multipleClaimScreenPrefab;
    float waitAfterOpeningBackground = 0.5f;
    engine::Ref<MultipleInOutScreenReferenceHolder> _multipleInOutScreenReferenceHolder;
    engine::Coroutine _currentCoroutine;
    engine::Ref<pev::CoroutineRunner> _coroutineRunner;
    bool willWait = false;
    float inoutAnimationInterval = 0.5f;
    float spawnAnimationDuration = 0.4f;
    bool UseBackground = true;

    void SetTargets(int rewardCount);
    void KillSequence(pev::CoroutineRunner* coroutineRunner) override;
    void KillSequence() { KillSequence(_coroutineRunner.Get()); }

  protected:
    engine::Routine Sequence(ConsumableData data, engine::Vector3 startPosition,
                             EndAction onEnded) override;

  private:
    engine::Routine StartMultipleInOutSequence(ConsumableData data, EndAction onEnded,
                                               std::uint64_t flight);
};

// A claim screen that waits for its claim button before the items fly, one after another.
class TapToClaimInOutController : public ScreenInOutController {
  public:
    static constexpr float kSpawnAnimationDuration = 0.4f;

    engine::Ref<const engine::ObjectTemplate> tapToClaimScreenPrefab;
    float waitAfterOpeningBackground = 0.5f;
    engine::Ref<TapToClaimInOutScreenReferenceHolder> _tapToClaimInOutScreenReferenceHolder;
    engine::Coroutine _currentCoroutine;
    ConsumableData _data;
    bool _tappedToClaim = false;

    void SetTargets(int rewardCount);
    void OnTapToClaimButtonPressed();
    void KillSequence(pev::CoroutineRunner* coroutineRunner) override;

  protected:
    engine::Routine Sequence(ConsumableData data, engine::Vector3 startPosition,
                             EndAction onEnded) override;

  private:
    engine::Routine StartTapToClaimSequence(ConsumableData data, EndAction onEnded,
                                            std::uint64_t flight);
};

// Unused, kept for the gift boosters' flight that has no choreography of its own yet.
class GiftGPBoosterInOutController {};

}  // namespace pev
