#pragma once

#include <cstdint>
#include <vector>

#include "foundation/models/i_concept_data_model.h"
#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// The decoration progress, file "cpt": for every room reached (room r at position r - 1)
// the variation chosen for each of its quests (0 while a quest is open), the current room
// (from 1) and whether its completion reward was given. Every change raises OnChanged with
// a copy taken before it, which saves the file; the copy holds its own room lists.
class ConceptDataModel : public IHasOnChangedEvent<ConceptDataModel>, public IConceptDataModel {
  public:
    static constexpr const char* kLastOpenedRoomPreference = "LastOpenedRoomIndex";
    static constexpr const char* kCurrentVariationFailed =
        "Current Concept Index: {0}, Quest Index: {1}. {2}";
    static constexpr const char* kVariationFailed = "Concept Index: {0}, Quest Index: {1}. {2}";
    // Far beyond any room list: a stored current room above it is damage, not progress.
    static constexpr std::int32_t kMaxConcepts = 1000;

    // One room's progress: a value per quest, in quest order.
    struct IntList {
        std::vector<std::int32_t> List;

        // Zero-based; throws std::out_of_range outside the list.
        std::int32_t FindIndexWithIndex(std::size_t index) const { return List.at(index); }
        void FindIndexWithAndSetVariation(std::size_t index, std::int32_t variation) {
            List.at(index) = variation;
        }

        bool operator==(const IntList&) const = default;
        PEV_JSON_FIELDS(IntList, List)
    };

    // Empty, as read from JSON.
    ConceptDataModel() = default;
    // A player starting at `currentConcept`, with one empty room list.
    explicit ConceptDataModel(std::int32_t currentConcept);
    // Copies the values; listeners stay with the original.
    ConceptDataModel(const ConceptDataModel& other);
    ConceptDataModel& operator=(const ConceptDataModel&) = delete;
    ~ConceptDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    const std::vector<IntList>& Concepts() const { return _concepts; }
    // The current room's list; an empty list (and a logged error) when the current room has
    // none, which only a damaged save can cause.
    const std::vector<std::int32_t>& CurrentCompletedQuests() const;

    std::int32_t CurrentConcept() const { return _currentConcept; }
    std::int32_t currentConcept() const override { return _currentConcept; }
    // Writes the preference and appends a new empty room list, whatever the value.
    void SetCurrentConcept(std::int32_t value);

    bool RewardClaimed() const { return _rewardClaimed; }
    void SetRewardClaimed(bool value);

    // Appends `questIndex` (the value written: 0 = open) until room `conceptIndex`'s list is
    // `questCount` long; a longer list is left as it is. Raises OnChanged in every case.
    void FillQuestList(std::int32_t questCount, std::int32_t questIndex);
    void FillQuestList(std::int32_t conceptIndex, std::int32_t questCount, std::int32_t questIndex);
    // Quest `index` (from 1) of the current room takes `item`. The position must exist.
    void CompleteQuest(std::int32_t index, std::int32_t item);
    // Every quest of the current room open again; the list keeps its length.
    void CompletedQuestsClear();
    // Forgets every room's list at once, raising nothing; the next change saves it (the QA
    // panel's reset of all rooms sets the current room right after).
    void ClearRoomRecords() { _concepts.clear(); }
    // Guarded: a room or quest outside the lists logs an exception and changes nothing, and
    // OnChanged is raised all the same.
    void ChangeCurrentConceptVariationQuest(std::int32_t questIndex, std::int32_t variationIndex);
    void ChangeQuestVariation(std::int32_t conceptIndex, std::int32_t questIndex,
                              std::int32_t variationIndex);

    // Room `conceptIndex`'s own list (throws outside the lists, as ListOf): a change made
    // through it raises nothing and is saved with the model's next change.
    std::vector<std::int32_t>& QuestListOf(std::int32_t conceptIndex) {
        return ListOf(conceptIndex);
    }

    // Takes every value of `other` (the cloud copy) and raises OnChanged.
    void Set(const ConceptDataModel& other);
    ConceptDataModel Copy() const { return ConceptDataModel(*this); }

    // For the handler's repair of a damaged file (a current room below 1, beyond any room
    // list, or without a list of its own); logs what it mends and raises nothing.
    void MendAfterRead();

  private:
    std::vector<std::int32_t>& ListOf(std::int32_t conceptIndex);
    void Raise(const ConceptDataModel& old) { onChanged_.Invoke(*this, old); }

    std::vector<IntList> _concepts;
    std::int32_t _currentConcept = 0;
    bool _rewardClaimed = false;
    Event<ConceptDataModel&, const ConceptDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(ConceptDataModel, _concepts, _currentConcept, _rewardClaimed)
};

}  // namespace pev
