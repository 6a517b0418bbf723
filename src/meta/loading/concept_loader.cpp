/*
 * Brings the player's current room onto the screen: it instantiates the room's template under this
 * object, settles the saved quest list and unpaid rewards, then announces the start. Start runs
 * the first load, and the room-finished signal runs later ones. The saved room number and the one
 * on screen differ when room 1 stands in for a room not on the device; the quest-list and reward
 * steps compare them first and do nothing on a mismatch.
 */
#include "meta/loading/concept_loader.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "foundation/content/content_asset_util.h"
#include "foundation/engine_extensions/transform_extensions.h"
#include "meta/rewards/room_reward_grant.h"
#include "meta/room/quest_variations_controller.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "startup/signals/event_data.h"

namespace pev {

void ConceptLoader::Construct(
    std::shared_ptr<PlayerData> playerData,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
    std::shared_ptr<ConceptDataModel> conceptDataModel,
    std::shared_ptr<di::IInstantiator> container,
    std::shared_ptr<ConceptAssetLoader> conceptAssetLoader,
    std::shared_ptr<di::SignalBus> signalBus,
    di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
        attributionAnalytics,
    di::Optional<MetaRewardController> metaRewardController) {
    _playerData = std::move(playerData);
    _uiPlayerData = std::move(uiPlayerData).Get();
    _conceptDataModel = std::move(conceptDataModel);
    _container = std::move(container);
    _conceptAssetLoader = std::move(conceptAssetLoader);
    _signalBus = std::move(signalBus);
    _attributionAnalytics = std::move(attributionAnalytics).Get().Get();
    _metaRewardController = std::move(metaRewardController).Get();
    if (!_conceptReferenceHolder) {
        _conceptReferenceHolder =
            engine::Ref<ConceptReferenceHolder>(_conceptAssetLoader->ReferenceHolder());
    }
    // Dropped with the room loader, so a finished room never reaches a destroyed one.
    _conceptFinished = _signalBus->Subscribe<IConceptEvents::ConceptFinished>(
        [this](const IConceptEvents::ConceptFinished& signal) { ConceptCompleted(signal); });
}

void ConceptLoader::Start() {
    LoadConceptAsync().Forget();
}

void ConceptLoader::OnDestroy() {
    *_alive = false;
    _conceptFinished.Reset();
}

// Room numbers start at 1, so the last room's number equals the list's size: with 20 rooms, only
// 20 is last. Without a list the answer is false.
bool ConceptLoader::IsLastConcept() const {
    return _conceptReferenceHolder &&
           static_cast<std::int32_t>(_conceptReferenceHolder->Concepts.size()) ==
               _currentConceptIndex;
}

// An empty list counts as complete, because all_of holds for no elements, so the load sizes the
// list before it looks at rewards.
bool ConceptLoader::ConceptIsComplete() const {
    const auto& list = _conceptDataModel->CurrentCompletedQuests();
    return std::all_of(list.begin(), list.end(), [](std::int32_t v) { return v != 0; });
}

std::pair<int, int> ConceptLoader::GetConceptProgress() const {
    const auto& list = _conceptDataModel->CurrentCompletedQuests();
    const int done = static_cast<int>(
        std::count_if(list.begin(), list.end(), [](std::int32_t v) { return v != 0; }));
    const int quests = _concept ? static_cast<int>(_concept->Quests.size()) : 0;
    return {done, quests};
}

// The hook runs after the wait for a pending download and just before the new room loads, so the
// old room stays up during that wait. A failure after the hook is only logged, and what the hook
// removed does not come back.
tasks::FrameTask<> ConceptLoader::LoadConceptAsync(std::function<void()> onBeforeLoad) {
    // The coroutine keeps its own reference to the flag, so it can still read it if the loader is
    // destroyed during a wait; members may be touched after a wait only if it is true.
    const auto alive = _alive;
    // Counts the running loads. The destructor lowers the count on every way out, early co_return
    // included, and the shared counter outlives the loader if need be.
    struct Running {
        std::shared_ptr<int> count;
        explicit Running(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
        ~Running() { --*count; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running(_loadsRunning);
    _startedConceptIndex = 0;
    _currentConceptIndex = _conceptDataModel->CurrentConcept();
    engine::Debug::Log(kCurrentConcept + std::to_string(_currentConceptIndex));
    // Answered at once, so that a room on the device is shown within this frame.
    const bool available = _conceptAssetLoader->IsConceptLocallyAvailable(_currentConceptIndex);
    if (!available) {
        engine::Debug::Log(Format(kNotAvailable, _currentConceptIndex));
        _currentConceptIndex = 1;
    }
    // A local copy, because another load may change the member while this one waits.
    const std::int32_t index = _currentConceptIndex;
    std::exception_ptr error;
    try {
        if (!_conceptReferenceHolder) throw std::runtime_error("ConceptLoader | No room list.");
        const AddressableConcept room =
            _conceptReferenceHolder->Concepts.at(static_cast<std::size_t>(index - 1));
        auto pending = _conceptAssetLoader->WaitPendingDownloadAsync(room);
        co_await std::move(pending);
        if (!*alive) co_return;
        if (onBeforeLoad) onBeforeLoad();
        std::shared_ptr<Concept> asset;
        // Asked again after the wait, since a download may have finished meanwhile. A room on the
        // device then loads without suspending.
        if (_conceptAssetLoader->IsConceptLocallyAvailable(room)) {
            asset = _conceptAssetLoader->Load(room);
        } else {
            auto load = _conceptAssetLoader->LoadAsync(room);
            asset = co_await std::move(load);
            if (!*alive) co_return;
        }
        if (!asset || !asset->ConceptController)
            throw std::runtime_error("ConceptLoader | The room has no template.");
        engine::InstantiateOptions options;
        options.parent = transform();
        auto* controller = _container->InstantiatePrefabForComponent<pev::ConceptController>(
            *asset->ConceptController, options, index);
        if (!controller)
            throw std::runtime_error(
                "ConceptLoader | The room's template has no ConceptController.");
        _conceptController = engine::Ref<pev::ConceptController>(controller);
        _concept = std::move(asset);
        // The order matters: the quest list must have this room's size before progress is applied
        // and completeness is judged. The started number is set before the signal, so it is in
        // place when listeners run.
        ValidateAndFillDataList();
        controller->EnableQuestProgress();
        CheckAndGiveReward();
        CheckAndGiveMetaReward();
        _startedConceptIndex = index;
        _signalBus->Fire<IConceptEvents::ConceptStarted>();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        engine::Debug::LogError(Format(kNotFound, index));
        engine::Debug::LogException(error);
    }
}

void ConceptLoader::ValidateAndFillDataList() {
    if (!_concept || _currentConceptIndex != _conceptDataModel->CurrentConcept()) return;
    const auto questCount = static_cast<std::int32_t>(_concept->Quests.size());
    if (static_cast<std::int32_t>(_conceptDataModel->CurrentCompletedQuests().size()) != questCount)
        _conceptDataModel->FillQuestList(questCount, 0);
}

// Catches a room that was completed but not yet paid when it loads; a reward already marked as
// claimed ends it here.
void ConceptLoader::CheckAndGiveReward() {
    if (!_concept || _currentConceptIndex != _conceptDataModel->CurrentConcept() ||
        !ConceptIsComplete() || _conceptDataModel->RewardClaimed())
        return;
    const ConsumableData& rewards = _concept->Rewards;
    if (!RoomRewardGrant::Give(*_playerData, *_conceptDataModel, *_signalBus, rewards)) return;
    // No flight shows this payment: the display copy takes it at once.
    if (_uiPlayerData) _uiPlayerData->ConsumableData().Add(rewards);
}

// Covers the reward tied to the last completed quest. Only a fresh grant reaches the display copy;
// any other outcome would show an amount that was not just paid.
void ConceptLoader::CheckAndGiveMetaReward() {
    if (!_concept || !_conceptController || !_metaRewardController ||
        _currentConceptIndex != _conceptDataModel->CurrentConcept())
        return;
    const std::int32_t room = _conceptController->ConceptIndex();
    const std::int32_t quest = _conceptController->LastCompletedQuestIndex();
    if (MetaRewardGrant::GiveOnce(*_metaRewardController, *_conceptDataModel, room, quest) !=
        MetaRewardGrant::Outcome::Granted)
        return;
    // No flight shows this payment: the display copy takes it at once.
    if (_uiPlayerData)
        _uiPlayerData->ConsumableData().Add(
            _metaRewardController->GetRewardIfExist(room, quest).second);
}

// The claimed flag belongs to the current room, so it is cleared with the advance; left true, it
// would block the next room's reward.
void ConceptLoader::CompleteConceptPlayerData() {
    _conceptDataModel->SetCurrentConcept(_conceptDataModel->CurrentConcept() + 1);
    _conceptDataModel->SetRewardClaimed(false);
}

void ConceptLoader::ConceptCompleted(const IConceptEvents::ConceptFinished& signal) {
    // Only an advance finishes a room: a reload (no data, or an older room on screen) must
    // not report the same room twice.
    if (signal.ConceptIndex == _conceptDataModel->CurrentConcept() + 1) {
        CompleteConceptPlayerData();
        // The number has already moved on, so the finished room is one less: a signal for 4 while
        // 3 is saved stores 4 and sends the token of 3.
        SendRoomCompleteToken(_conceptDataModel->CurrentConcept() - 1);
    }
    DownloadConcept(_conceptDataModel->CurrentConcept() + 1).Forget();
    LoadConceptAsync([this] {
        // Instances go before the assets they were built from are released.
        TransformExtensions::DestroyChildren(transform());
        _conceptAssetLoader->UnloadAll();
    }).Forget();
}

void ConceptLoader::SendRoomCompleteToken(std::int32_t finishedRoom) {
    if (!_attributionAnalytics) return;
    const auto& tokens = _attributionAnalytics->TokenCollection().RoomComplete;
    auto it = tokens.find(finishedRoom);
    if (it == tokens.end()) return;
    _attributionAnalytics->SendEvent(EventData(it->second));
}

tasks::FrameTask<> ConceptLoader::DownloadConcept(std::int32_t conceptIndex) {
    const bool available = _conceptAssetLoader->IsConceptLocallyAvailable(conceptIndex);
    engine::Debug::Log(Format(kDownloadConcept, conceptIndex, available));
    if (!available) _conceptAssetLoader->DownloadAddressable(conceptIndex, true);
    co_return;
}

bool ConceptLoader::IsCurrentRoomOnInspect() const {
    return _conceptController && _conceptController->OnInspect();
}

// Null quests are skipped, so positions here can differ from those in the room's quest list. The
// result is empty until a room has loaded.
std::vector<IConceptQuestObjects::QuestObject> ConceptLoader::QuestObjects() const {
    std::vector<QuestObject> objects;
    if (!_concept || !_conceptController) return objects;
    for (const auto& quest : _concept->Quests) {
        if (!quest) continue;
        objects.push_back({quest->name(), _conceptController->QuestObject(quest.Get())});
    }
    return objects;
}

void MockConceptReferenceHolder::Awake() {
    engine::Object::KeepAcrossSceneLoads(gameObject());
}

}  // namespace pev
