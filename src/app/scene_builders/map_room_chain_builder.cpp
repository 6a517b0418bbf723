/*
 * Builds one starter object under the decoration screen and hangs two lists of steps on it: the
 * chain for a completed room and the shorter one for a completed quest's dialogue. AddStep appends
 * each step to its list as a group of one, so the order of the calls in Build is the order of the
 * groups. The finished lists are moved into the starter at the end, which is why it is added after
 * the steps.
 */
#include "app/scene_builders/map_room_chain_builder.h"

#include <functional>
#include <memory>
#include <string>

#include "app/scene_builders/decoration_screen_builder.h"
#include "meta/dialogue/dialogue_sequence_element.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/transform.h"
#include "reward_features/meta_reward/meta_reward_elements.h"
#include "sequence/room_chain/concept_reward_elements.h"
#include "sequence/room_chain/concept_room_elements.h"
#include "sequence/room_chain/popup_close_sequence_elements.h"
#include "sequence/starters/concept_sequence_starter.h"
#include "ui/sequence_chain/sequence_element_base.h"
#include "ui/toolkit/state_modifiers/concept_slide_listed_items.h"

namespace pev {
namespace {

using Groups = SequenceManagerBase::Groups;

// One element on its own object under `parent`, as a group of its own.
template <class T>
T* AddStep(Groups& groups, engine::Transform* parent,
           const std::function<void(T&)>& configure = {}) {
    engine::GameObject* object = engine::GameObject::Create(T::kTypeName, parent);
    T* element = object->AddComponent<T>(configure);
    object->AddComponent<SequenceElementBase>();
    auto group = std::make_shared<chain::SequenceElementList>();
    // A group can hold several elements, but here each gets exactly one: the thirteen calls on
    // `complete` give thirteen groups. To put two steps in one group, this helper would have to
    // take an existing group.
    group->sequenceElements.emplace_back(element);
    groups.push_back(std::move(group));
    return element;
}

}  // namespace

// Meant to run once per decoration root: the slide list is reused if present, but a second call
// would create another starter with its own set of steps.
void MapRoomChainBuilder::Build(engine::GameObject& decoration) {
    auto* root = engine::GameObject::Create(kStarterName, decoration.transform());
    auto* parent = root->transform();
    // The slide-out and slide-in steps get this same list, so what leaves at the start of the
    // chain is what comes back near its end.
    auto* slides = decoration.GetComponent<ConceptSlideListedItems>();
    if (!slides) slides = decoration.AddComponent<ConceptSlideListedItems>();
    engine::Transform* newRoom =
        decoration.transform()->Find(DecorationScreenBuilder::kNewRoomButton);
    // Loaded once and shared by the chest steps of both chains.
    auto* chest =
        engine::AssetLibrary::Instance().Load<InOutController<ConsumableData>>(kChestFlight);

    Groups complete;
    AddStep<ConceptSlideOutMetaButtons>(
        complete, parent, [&](ConceptSlideOutMetaButtons& e) { e._slideListed = slides; });
    AddStep<ConceptAnimateAllDecorations>(complete, parent);
    AddStep<ConceptWaitForAnimation>(complete, parent, [](ConceptWaitForAnimation& e) {
        e._stopSequenceTime = kAfterDecorations;
    });
    AddStep<ConceptAreaCompleteScreenController>(complete, parent);
    AddStep<ConceptScreenshotController>(complete, parent);
    AddStep<ConceptAreaCompletedPhotoController>(complete, parent);
    // The grant first: the chest shows what has been committed.
    AddStep<ConceptClaimRewards>(complete, parent);
    AddStep<ConceptChestClaimController>(complete, parent, [&](ConceptChestClaimController& e) {
        e.conceptChestInOutController = engine::Ref<InOutController<ConsumableData>>(chest);
    });
    AddStep<ConceptMotto>(complete, parent);
    AddStep<ConceptSlideInMetaButtons>(
        complete, parent, [&](ConceptSlideInMetaButtons& e) { e._slideListed = slides; });
    // The new-room button moves the map to the next room itself.
    AddStep<ConceptNewRoomButtonController>(complete, parent,
                                            [&](ConceptNewRoomButtonController& e) {
                                                // The lookup by name may find nothing; the step is
                                                // then still in the chain, with its button field
                                                // left as it was.
                                                if (newRoom)
                                                    e._newRoomButton = newRoom->gameObject();
                                            });
    AddStep<DecorationOpenRateUs>(complete, parent);
    // Last: it reports before it asks for the next room's opening dialogue.
    AddStep<ConceptStartDialogueSequence>(complete, parent);

    Groups dialogue;
    // The quest's reward is paid, then flown, before its dialogue.
    AddStep<GiveMetaReward>(dialogue, parent);
    AddStep<MetaRewardChestClaim>(dialogue, parent, [&](MetaRewardChestClaim& e) {
        e.conceptChestInOutController = engine::Ref<InOutController<ConsumableData>>(chest);
    });
    AddStep<DialogueSequenceElement>(dialogue, parent);

    // The callback captures both lists by reference and empties them, so it has to run before
    // Build returns, and no step can be added to them afterwards.
    root->AddComponent<ConceptSequenceStarter>([&](ConceptSequenceStarter& s) {
        s.conceptCompleteSequenceElements = std::move(complete);
        s._questCompleteSequenceElements = std::move(dialogue);
    });
}

}  // namespace pev
