// The shipped map tutorials: every name of the default schedule is a tutorial of the "Meta"
// container under that name, and the decoration tutorial holds the steps that teach it.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/asset_library.h"
#include "platform/engine/resources.h"
#include "tutorial/containers/meta_tutorials_container.h"
#include "tutorial/definitions/tutorial_multi_steps.h"
#include "tutorial/steps/map/tutorial_step_decoration_waits.h"
#include "tutorial/steps/map/tutorial_step_give_lotus.h"

namespace pev {
namespace {

TEST(ShippedMapTutorials, EveryScheduledTutorialResolvesInTheMetaContainer) {
    const auto shipped = engine::Resources::LoadJson("TutorialsContainerRemote");
    ASSERT_TRUE(shipped.has_value());
    const nlohmann::json& schedule = *shipped;
    auto* meta = engine::AssetLibrary::Instance().Load<MetaTutorialsContainer>(
        "tutorial/MetaTutorialsContainer");
    ASSERT_NE(meta, nullptr);
    int resolved = 0;
    for (const auto& entry : schedule["tutorialsRemoteData"]) {
        for (const auto& name : entry["tutorials"]) {
            SCOPED_TRACE(name.get<std::string>());
            // Scheduled only for the level its feature opens at; it has no map tutorial.
            if (name == "Endless") continue;
            TutorialAbstract* tutorial = nullptr;
            ASSERT_TRUE(meta->TryGetTutorial(name, tutorial));
            ASSERT_NE(tutorial, nullptr);
            EXPECT_EQ(tutorial->tutorialName, name.get<std::string>());
            ++resolved;
        }
    }
    EXPECT_EQ(resolved, 9);

    TutorialAbstract* found = nullptr;
    ASSERT_TRUE(meta->TryGetTutorial("Decoration", found));
    auto* decoration = dynamic_cast<TutorialMultiSteps*>(found);
    ASSERT_NE(decoration, nullptr);
    EXPECT_FALSE(decoration->shouldOnlyBeShownOnItsLevel) << "a player past level 2 gets it too";
    bool lotus = false;
    Popup* popup = nullptr;
    for (const auto& step : decoration->tutorialSteps) {
        lotus = lotus || dynamic_cast<TutorialStepGiveLotus*>(step.Get()) != nullptr;
        if (auto* press = dynamic_cast<TutorialStepPressMetaQuestsButtonAndOpenPopup*>(step.Get()))
            popup = press->tutorialPopup.Get();
    }
    EXPECT_TRUE(lotus);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name(), "Popup_Tutorial_Decoration");
}

}  // namespace
}  // namespace pev
