#pragma once

#include <string>
#include <vector>

#include "economy/contracts/i_battle_pass_controller.h"

namespace pev::test {

// The battle pass as tests drive it: they raise its events, and it records the operations
// the tutorial and analytics call.
class FakeBattlePassController : public IBattlePassController {
  public:
    EventSink<> OnBattlePassPurchased() override { return purchased_.AsSink(); }
    EventSink<> OnBattlePassFinish() override { return finish_.AsSink(); }
    EventSink<const std::string&, const ConsumableData&, const EventListsData&>
    OnBattlePassGiveReward() override {
        return reward_.AsSink();
    }
    BattlePassPopupEventProvider& battlePassPopupEventProvider() override { return popups_; }
    void StartBattlePass() override { calls.push_back("StartBattlePass"); }
    // The source is joined to the recorded name, so a test can check both with one string.
    void StartEventSequence(const std::string& source) override {
        calls.push_back("StartEventSequence:" + source);
        popups_.StartSequence(source);
    }
    void SendOpenEvent() override {
        calls.push_back("SendOpenEvent");
        popups_.SendOpenEvent();
    }
    int GetCurrentStepTemp() const override { return step; }
    std::string BattlePassProductId() const override { return productId; }

    void Purchase() { purchased_.Invoke(); }
    void Finish() { finish_.Invoke(); }
    void Reward(const std::string& source, const ConsumableData& data, const EventListsData& l) {
        reward_.Invoke(source, data, l);
    }

    int step = 0;
    std::string productId = "pass";
    std::vector<std::string> calls;

  private:
    Event<> purchased_;
    Event<> finish_;
    Event<const std::string&, const ConsumableData&, const EventListsData&> reward_;
    // Declared last, so the fields above are already initialised when the provider receives its
    // reference to this object.
    BattlePassPopupEventProvider popups_{*this};
};

}  // namespace pev::test
