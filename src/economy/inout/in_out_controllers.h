#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/routine.h"
#include "ui/buttons/services/in_out_controller.h"

namespace pev {

// The flights from a start point, with no screen of their own: one item per consumable,
// flown one after another. Shared data assets: one flight per controller at a time.
class ConsumableInOutController : public InOutController<ConsumableData> {
  public:
    static constexpr const char* kLogPrefix = "InOut | ";
    static constexpr const char* kNoRunner = "InOut | no routine runner: the flight lands at once";
    static constexpr const char* kNoCatalogue = "InOut | no catalogue entry to fly";

    void StartInoutSequence(const ConsumableData& data, engine::Vector3 startPosition,
                            EndAction& onEnded,
                            std::shared_ptr<InOutControllerReferences> references,
                            const std::string& source, int layerOrder) override;

    // Commits `data` to `playerData` (the display copy); the reverse kind removes it.
    virtual bool UpdateUIData(const ConsumableData& data, PlayerData* playerData);
    // Takes a landed item off ConsumableItemInOuts (the default and float kinds do).
    void RemoveInOutElement(ConsumableItemInOut* item);
    // The sequence the last start began; a caller that shares the asset with other flights
    // keeps it to stop its own flight.
    const engine::Coroutine& SequenceCoroutine() const { return _sequenceCoroutine; }

  protected:
    // The kind's sequence, started on the references' runner with the combined end action.
    virtual engine::Routine Sequence(ConsumableData data, engine::Vector3 startPosition,
                                     EndAction onEnded) = 0;
    // The catalogue's entries of `data`, in item order.
    ConsumableItemDataHelper::EntryAmounts Entries(const ConsumableData& data, bool usePile);
    ConsumableData Share(const ConsumableItemObjectReference* reference, std::int64_t amount);
    // The common spawn steps: created through the instantiator under the target holder,
    // inactive, placed, given the layer order, the amount and (when asked) the tunings, and
    // listed. Null when the entry has no template.
    ConsumableItemInOut* SpawnItem(const ConsumableItemObjectReference& reference,
                                   std::int64_t amount, engine::Vector3 position,
                                   bool applyAnimationValues);
    PlayerData* DisplayCopy() const;
    // The list without the destroyed items, each still-existing one passed to `each`.
    template <class F>
    void ForEachLiveItem(F each) {
        for (auto& item : ConsumableItemInOuts)
            if (item) each(*item);
    }

    // The parent of spawned items: the flight-target holder.
    engine::Transform* ItemParent() const;

    // The running sequence, kept so a kill of the default and float kinds ends it.
    engine::Coroutine _sequenceCoroutine;
};

// Each item flies to its own bar; its share reaches the display copy as it lands.
class DefaultInOutController : public ConsumableInOutController {
  public:
    engine::Coroutine _currentCoroutine;

    void KillSequence(pev::CoroutineRunner* coroutineRunner) override;

  protected:
    engine::Routine Sequence(ConsumableData data, engine::Vector3 startPosition,
                             EndAction onEnded) override;

  private:
    engine::Routine PlayDefaultAnimationByGivenConsumableDataCor(
        const ConsumableItemObjectReference* reference, std::int64_t amount,
        engine::Vector3 startPosition, std::function<void()> onLanded);
};

// Items rise and fade where they appear, alternating between the start point and half a
// unit to its right; the whole change set reaches the display copy after the last one.
class FloatInOutController : public ConsumableInOutController {
  public:
    static constexpr float kSideStep = 0.5f;

    engine::Coroutine _currentCoroutine;

    void KillSequence(pev::CoroutineRunner* coroutineRunner) override;

  protected:
    engine::Routine Sequence(ConsumableData data, engine::Vector3 startPosition,
                             EndAction onEnded) override;
};

// Each item flies to the controller's `target` as a stream of copies. A kill removes the
// items but the sequence goes on with the consumables not flown yet.
class SuccessiveInoutController : public ConsumableInOutController {
  public:
    static constexpr const char* kAllFinished = "All inout finish";
    static constexpr const char* kNoTarget =
        "InOut | successive flight without a target: the items fly to their start";

    void KillSequence(pev::CoroutineRunner* coroutineRunner) override;

  protected:
    engine::Routine Sequence(ConsumableData data, engine::Vector3 startPosition,
                             EndAction onEnded) override;

  private:
    engine::Routine PlayAnimationByGivenConsumableDataCor(
        const ConsumableItemObjectReference* reference, std::int64_t amount,
        engine::Vector3 startPosition, std::shared_ptr<ConsumableData> share);
};

// The successive flight of a spend: each share leaves the display copy as its item lands;
// a refused removal changes nothing and the flight goes on.
class ReverseSuccessiveInoutController : public SuccessiveInoutController {
  public:
    bool UpdateUIData(const ConsumableData& data, PlayerData* playerData) override;
};

}  // namespace pev
