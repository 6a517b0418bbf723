/*
 * Walks the test panel's whole unlock path in the composed map: toggles in the expected order, the
 * show button, the password, then closing. Each stage depends on the one before it, and the panel,
 * the immediate GUI and the core data model are checked along the way. Closing must take back both
 * the test user flag and the show button.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/installers/boot_road_fixture.h"
#include "app/scene_builders/test_panel_builder.h"
#include "foundation/models/core_data_model.h"
#include "platform/engine/game_object.h"
#include "platform/engine/qa_tools/immediate_gui.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/toggle.h"
#include "qa/panel/test_panel_access.h"
#include "qa/panel/test_popup_toggle_button_listener.h"
#include "qa/test_panel/test_popup_manager.h"
#include "startup/scenes/scene_names.h"

namespace pev {
namespace {

// The panel of the composed map: a new player boots to the map, taps the hidden toggles in
// the shipped order and unlocks with the shipped password.
class TestPanelComposedTest : public test::BootRoadTest {};

TEST_F(TestPanelComposedTest, TheShippedSequenceAndPasswordMakeATestUser) {
    // This state is static and outlives a test, so it is cleared before the boot; the check that
    // the show button is not yet drawn relies on it.
    engine::ImmediateGui::ResetForTests();
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
    world->RunSeconds(0.5);

    auto* panel = TestPopupManager::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject()->name(), TestPanelBuilder::kRootName);
    ASSERT_TRUE(panel->accessSettings);
    auto toggles = world->Runtime().FindObjectsOfType<TestPopupToggleButtonListener>(true);
    ASSERT_EQ(toggles.size(), 4u);
    EXPECT_FALSE(engine::ImmediateGui::IsDrawn(TestPopupManager::kShowButtonLabel));

    // Keyed by index, so two listeners sharing one would collapse into a single entry and fail the
    // size check below.
    std::map<int, engine::Toggle*> byIndex;
    for (auto* listener : toggles) byIndex[listener->_testButtonIndex] = listener->_toggle.Get();
    ASSERT_EQ(byIndex.size(), 4u);
    // Each toggle goes on and off again, so it ends off and an index repeated in the sequence
    // would still register as a change.
    for (int index : panel->accessSettings->buttonSequenceExpected) {
        auto* toggle = byIndex.at(index);
        ASSERT_NE(toggle, nullptr);
        toggle->SetIsOn(true);
        toggle->SetIsOn(false);
    }
    // The show button is drawn by a frame, so one must run between the last toggle and the press.
    world->RunFrame();
    ASSERT_TRUE(engine::ImmediateGui::Press(TestPopupManager::kShowButtonLabel));
    world->RunFrame();
    ASSERT_TRUE(panel->lockPassword->activeInHierarchy());

    auto core = Project().Resolve<CoreDataModel>();
    // Checked first, or the same flag being true after the unlock would prove nothing.
    ASSERT_FALSE(core->IsTestUser());
    // Spaces surround the typed text, and it must still be accepted.
    panel->passwordInput->SetText("  pevrona-qa-tester ");
    panel->ActiveTest();
    EXPECT_TRUE(panel->PasswordActive());
    EXPECT_TRUE(core->IsTestUser());
    EXPECT_TRUE(panel->testPanel->activeInHierarchy());
    EXPECT_NE(panel->GraphyInstance(), nullptr);
    EXPECT_FALSE(panel->completeLevelInputField->text().empty());

    panel->CloseTests();
    EXPECT_FALSE(core->IsTestUser());
    world->RunFrame();
    EXPECT_FALSE(engine::ImmediateGui::IsDrawn(TestPopupManager::kShowButtonLabel));
}

}  // namespace
}  // namespace pev
