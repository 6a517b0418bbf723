#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "tutorial/definitions/tutorial_abstract.h"

namespace pev {

// The daily reward's tutorial name as text under "DailyRewardTutorialName": the name its
// tutorial asset holds at installation.
class DailyRewardTutorialNameInstaller : public di::DataAssetInstaller {
  public:
    static constexpr const char* kTypeName = "DailyRewardTutorialNameInstaller";
    static constexpr const char* kDefaultAsset = "tutorial/DailyRewardTutorialNameInstaller";
    static constexpr const char* kId = "DailyRewardTutorialName";
    static constexpr const char* kNoTutorialLog =
        "DailyRewardTutorialNameInstaller | No daily reward tutorial is set; its name is not "
        "bound.";

    engine::Ref<TutorialAbstract> dailyRewardTutorial;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
