#pragma once

#include <string>

#include "platform/tasks/task.h"
#include "startup/ads/i_interstitial_show_condition.h"

namespace pev::test {

// The interstitial gate as far as the shop and the remove-ads offers ask it.
class FixedInterstitialGate : public IInterstitialShowCondition {
  public:
    bool interstitialsOn = true;
    bool ShowInterstitial(const std::string&) override { return interstitialsOn; }
    bool CanShowInterstitial() override { return interstitialsOn; }
    tasks::Task<> InitializeTask() const override { return {}; }
    void SetInitializeTask(tasks::Task<>) override {}
    int DataVersion() const override { return 0; }
    void SetDataVersion(int) override {}
    tasks::Task<> LoadData(const std::string&) override { return {}; }
    void AdShownActions() override {}
};

}  // namespace pev::test
