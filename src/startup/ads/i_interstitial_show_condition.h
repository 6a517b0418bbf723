#pragma once

#include <string>

#include "platform/tasks/task.h"

namespace pev {

// The interstitial gate: asked before every interstitial, told when any full-screen ad closed.
class IInterstitialShowCondition {
  public:
    virtual ~IInterstitialShowCondition() = default;

    // Whether an interstitial may show now for this placement; logs its reason either way.
    virtual bool ShowInterstitial(const std::string& tag) = 0;
    // Whether interstitials are on at all for the player's segment.
    virtual bool CanShowInterstitial() = 0;
    virtual tasks::Task<> InitializeTask() const = 0;
    virtual void SetInitializeTask(tasks::Task<> task) = 0;
    virtual int DataVersion() const = 0;
    virtual void SetDataVersion(int version) = 0;
    // Puts the record of a deep-link segment in force; a load already running is returned
    // instead (the new segment is then not applied).
    virtual tasks::Task<> LoadData(const std::string& deeplink) = 0;
    // A full-screen ad has closed: the gap between ads is counted from now.
    virtual void AdShownActions() = 0;
};

}  // namespace pev
