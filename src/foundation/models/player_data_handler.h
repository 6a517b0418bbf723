#pragma once

#include <memory>
#include <string_view>

#include "foundation/models/player_data.h"
#include "foundation/save/data_handler.h"
#include "platform/base/event.h"

namespace pev {

// The balance sheet's file. Besides the model's own OnChanged it saves on every event of
// the list inside it, so a list operation or a transaction costs exactly one write. Item
// events are not followed: they always come with a list event.
class PlayerDataHandler : public DataHandler<PlayerData> {
  public:
    static constexpr const char* kName = "PlayerDataHandler";
    static constexpr const char* kVersionChangedLog =
        "PlayerDataHandler | User consumable data version changed.";

    explicit PlayerDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

    // Every catalogue item at its start amount, cap and unlimited flag, stamp 0; version 0.
    std::shared_ptr<PlayerData> CreateEmptyData() const;

    // Brings a player whose stored catalogue version is below the catalogue's up to it: the
    // version is raised (one write), every catalogue item the player holds takes the
    // catalogue's cap (amounts, flags and stamps stay), missing items are appended at their
    // start amounts, and the model is saved once more. Items the catalogue dropped stay.
    void CheckConsumableFileVersion();

  protected:
    std::shared_ptr<PlayerData> CreateDefaultData() override { return CreateEmptyData(); }
    void SubscribeModel(const std::shared_ptr<PlayerData>& model) override;
    // Repeated entries and negative amounts would stop the economy; see RepairLoadedBalances.
    void OnFileRead(PlayerData& model) override;

  private:
    void FollowList(PlayerData& model);

    Subscription listSubscription_;
};

}  // namespace pev
