/*
 * Creates starting balances from the catalogue, saves when the model or its list changes, and
 * brings older data up to the catalogue version. SubscribeModel attaches to the model and its
 * current list, and FollowList runs again after each OnChanged of the model, since its list may
 * have been replaced.
 */
#include "foundation/models/player_data_handler.h"

#include "foundation/player_data/consumable_item_names.h"
#include "foundation/player_data/loaded_balance_repair.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

std::shared_ptr<ConsumableItem> ItemFromCatalogue(const ConsumableItemModel& entry) {
    auto item = std::make_shared<ConsumableItem>(entry.Name, entry.StartAmount, entry.MaxCount);
    item->SetIsUnlimited(entry.IsUnlimited);
    item->SetLastConsumeTime(0);
    return item;
}

}  // namespace

std::shared_ptr<PlayerData> PlayerDataHandler::CreateEmptyData() const {
    auto data = std::make_shared<PlayerData>();
    for (const auto& entry : ConsumableItemNames::AllItems()) {
        data->ConsumableData().ConsumableItems.push_back(ItemFromCatalogue(entry));
    }
    return data;
}

void PlayerDataHandler::SubscribeModel(const std::shared_ptr<PlayerData>& model) {
    DataHandler::SubscribeModel(model);
    FollowList(*model);
    // The ConsumableData setter swaps in a list without the old list's listeners; following
    // the new list keeps later balance changes written instead of silently kept in memory.
    // The model's own OnChanged has been saved by the subscription above already.
    std::weak_ptr<PlayerData> weak = model;
    // The model's own event holds this handler, so a shared pointer captured here would make the
    // model keep itself alive.
    Subscriptions().Add(model->OnChanged([this, weak](PlayerData&, const PlayerData&) {
        if (auto current = weak.lock()) FollowList(*current);
    }));
}

void PlayerDataHandler::OnFileRead(PlayerData& model) {
    for (const auto& repair : RepairLoadedBalances(model.ConsumableData())) LogReadWarning(repair);
}

void PlayerDataHandler::FollowList(PlayerData& model) {
    // A single member holds the list subscription, so each call replaces the previous one. The
    // handler saves Data(), not a captured model.
    listSubscription_ = model.ConsumableData().OnChanged(
        [this](pev::ConsumableData&, const pev::ConsumableData&) { Save(Data()); });
}

void PlayerDataHandler::CheckConsumableFileVersion() {
    const std::shared_ptr<PlayerData> data = Data();
    if (!data) return;
    const int catalogueVersion = ConsumableItemNames::Model().Version;
    // With the catalogue at version 5, a stored 5 or 6 ends here and a stored 4 goes on.
    if (data->ItemVersion() >= catalogueVersion) return;

    engine::Debug::Log(kVersionChangedLog);
    data->SetItemVersion(catalogueVersion);
    auto& items = data->ConsumableData();
    for (const auto& entry : ConsumableItemNames::AllItems()) {
        if (const auto item = items.Item(entry.Name)) {
            item->SetMaxCount(entry.MaxCount);
        } else {
            // Appending straight to the vector raises no list event, and item events are not
            // followed, so the Save after the loop is what writes the new caps and items.
            items.ConsumableItems.push_back(ItemFromCatalogue(entry));
        }
    }
    Save(data);
}

}  // namespace pev
