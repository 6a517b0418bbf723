/*
 * Checks the battle pass's flyer step built with a null pass: it keeps its name and popup name,
 * reports no action, finishes at once and remembers that its own popup was opened. Make builds the
 * elements over the rig's popup manager and keeps them for disposal. Open then sends popups
 * through that manager, and the elements note the one that is theirs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "live_events/battle_pass/battle_pass_sequence_controller_new.h"
#include "platform/engine/asset_library.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

// The battle pass's flyer step without a pass to ask (its feature's own tests drive it with
// one), over a real popup stack with its popup, the win streak's and an unrelated one.
class FlyerPlaceholdersTest : public ::testing::Test {
  protected:
    FlyerPlaceholdersTest() {
        // Both popups share one view, so they differ by name alone.
        for (const char* name : {"Screen_BattlePass", "Popup_WinStreak"}) {
            const std::string key = std::string("popups/") + name;
            engine::AssetLibrary::Instance().Unload(key);
            engine::AssetLibrary::Instance().LoadFromJson(
                key,
                {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", "tests/popup/View_A"}}}}}});
            keys.push_back(key);
        }
    }
    ~FlyerPlaceholdersTest() override {
        // Elements are disposed before their popup assets are unloaded. One test disposes an
        // element itself, so Dispose has to bear a second call.
        for (auto& element : elements) element->Dispose();
        for (const auto& key : keys) engine::AssetLibrary::Instance().Unload(key);
    }
    template <class T>
    std::shared_ptr<T> Make() {
        // The null first argument is the absent pass, and the button reference is empty too.
        auto element = std::make_shared<T>(nullptr, rig.manager, engine::Ref<MapButton>());
        elements.push_back(element);
        return element;
    }
    void Open(const std::string& name) {
        // Each popup is closed again before the next one opens, so a true IsPopupOpened afterwards
        // is a memory of the opening and not the current state of the stack.
        rig.manager->OpenPopup(name);
        rig.Settle();
        rig.manager->ClosePopup(name);
        rig.Settle();
    }

    test::PopupRig rig;
    std::vector<std::string> keys;
    std::vector<std::shared_ptr<FeaturesWithFlyerSequenceElement>> elements;
};

TEST_F(FlyerPlaceholdersTest, WithoutAPassItKeepsItsNameAndPopupHasNoActionAndIsDoneAtOnce) {
    struct Expected {
        std::shared_ptr<FeaturesWithFlyerSequenceElement> element;
        const char* name;
        const char* popup;
    };
    const Expected all[] = {
        {Make<BattlePassSequenceControllerNew>(), "BattlePass", "Screen_BattlePass"},
    };
    for (const auto& e : all) {
        EXPECT_EQ(e.element->Name(), e.name);
        EXPECT_EQ(e.element->PopupName(), e.popup);
        EXPECT_FALSE(e.element->HasAction());
        // The status is read with no frame run in between, so the task has to be complete when the
        // call returns.
        EXPECT_EQ(e.element->StartTaskAsync({}).Status(), tasks::FrameTaskStatus::Succeeded);
    }
}

TEST_F(FlyerPlaceholdersTest, OnlyTheFeaturesOwnPopupMarksItOpened) {
    auto battlePass = Make<BattlePassSequenceControllerNew>();
    auto disposed = Make<BattlePassSequenceControllerNew>();
    // Disposed before any popup opens, so its flag can stay false only if disposal ended its
    // listening.
    disposed->Dispose();

    Open("Popup_A");
    EXPECT_FALSE(battlePass->IsPopupOpened());
    Open("Popup_WinStreak");
    EXPECT_FALSE(battlePass->IsPopupOpened());
    Open("Screen_BattlePass");
    EXPECT_TRUE(battlePass->IsPopupOpened());
    EXPECT_FALSE(disposed->IsPopupOpened()) << "a disposed element hears no popup";
    Open("Popup_B");
    EXPECT_TRUE(battlePass->IsPopupOpened()) << "never cleared";
}

}  // namespace
}  // namespace pev
