/*
 * Checks a button that hides the open time-out bar so that the board can be seen, and a second
 * button that brings the bar back. Meanwhile the mask value in a material runs from 100 down to 0
 * and up again. Both Make helpers build their component on an inactive object, fill its fields and
 * only then activate it. The board test makes the mask first, then opens the bar, then makes the
 * button, and moves time by hand to look at the mask midway.
 */
#include "levelend/tap_to_see/playon_tap_to_see.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/ticks/lose/lose_fixture.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "ui/popup/popup.h"

namespace pev {
namespace {

// The shipped time-out bar open on level 1, with the tap-to-see button and the mask.
class TapToSeeTest : public losetest::LoseTicksFixture {
  protected:
    void SetUp() override {
        Start();
        // With this flag false the button's object ends up inactive, so the board test needs it
        // true; the other test sets it anew on each pass.
        Common()->SetHasPlayerGetFreePlayOn(true);
        Common()->SetGameFailCount(2);
    }
    std::shared_ptr<PlayOnCommonDataModel> Common() {
        return Project().Resolve<PlayOnCommonDataModel>();
    }
    void OpenBar() {
        Popups()->OpenPopup("Bar_PlayOn_TimeOut");
        Settle();
        ASSERT_TRUE(TopIs("Bar_PlayOn_TimeOut"));
        window = Popups()->ActivePopup()->ObjectInScene.Get();
        ASSERT_NE(window, nullptr);
        barPart = Popups()->ActivePopupObjectInScene();
        ASSERT_NE(barPart, nullptr);
    }
    PlayonTapToSee* MakeButton() {
        auto* object = engine::GameObject::Create("TapToSee");
        object->SetActive(false);
        auto* button = object->AddComponent<engine::Button>();
        auto* tap = Scene().InstantiateComponent<PlayonTapToSee>(*object);
        tap->_tapToseeButton = button;
        // Activated only once the button field is set, so that start-up code does not meet an
        // empty field. The frame that follows lets the component decide whether the button shows.
        object->SetActive(true);
        world->RunFrame();
        return tap;
    }
    PlayonTapToSeeAnimation* MakeMask() {
        auto* object = engine::GameObject::Create("Mask");
        object->SetActive(false);
        // The return button sits on an object of its own, so it can be switched off while the mask
        // object stays active.
        returnButton = engine::GameObject::Create("TapToReturn")->AddComponent<engine::Button>();
        auto* mask = Scene().InstantiateComponent<PlayonTapToSeeAnimation>(*object);
        mask->tapToReturn = returnButton;
        // The mask only refers to the material; the fixture owns it and reads the value back
        // through Mask().
        mask->customShaderMaterial = engine::Ref<engine::Material>(material.get());
        object->SetActive(true);
        world->RunFrame();
        return mask;
    }
    float Mask() const { return material->GetFloat(PlayonTapToSeeAnimation::MASK); }

    std::unique_ptr<engine::Material> material = std::make_unique<engine::Material>();
    engine::Button* returnButton = nullptr;
    engine::GameObject* window = nullptr;
    engine::GameObject* barPart = nullptr;
};

TEST_F(TapToSeeTest, TheButtonIsOfferedOnlyAfterTheFreePlayOn) {
    for (bool taken : {false, true}) {
        SCOPED_TRACE(taken);
        Common()->SetHasPlayerGetFreePlayOn(taken);
        auto* tap = MakeButton();
        EXPECT_EQ(tap->_tapToseeButton->gameObject()->activeSelf(), taken);
    }
}

TEST_F(TapToSeeTest, TheBoardShowsAndTheBarComesBackAtOnce) {
    auto* mask = MakeMask();
    // The test never writes to the material, so this 100 comes from the component itself.
    EXPECT_FLOAT_EQ(Mask(), 100.0f);
    EXPECT_FALSE(returnButton->gameObject()->activeSelf());
    OpenBar();
    auto* tap = MakeButton();

    tap->_tapToseeButton->onClick.Invoke();
    EXPECT_FALSE(barPart->activeSelf());
    // Brackets the closing time: the mask is still above 0 after 0.3 s and at 0 after 0.4 s, and
    // only then may the return button appear.
    world->RunSeconds(0.3);
    EXPECT_GT(Mask(), 0.0f);
    EXPECT_FALSE(returnButton->gameObject()->activeSelf()) << "not before the mask is closed";
    world->RunSeconds(0.1);
    EXPECT_FLOAT_EQ(Mask(), 0.0f);
    EXPECT_TRUE(returnButton->gameObject()->activeSelf());
    EXPECT_TRUE(TopIs("Bar_PlayOn_TimeOut")) << "the bar stays on the stack";

    returnButton->onClick.Invoke();
    EXPECT_TRUE(barPart->activeSelf()) << "the bar is back at once";
    EXPECT_FALSE(returnButton->gameObject()->activeSelf());
    // The bar is back before the mask has opened: 0.25 s after the tap the value lies between the
    // two ends, and by 0.6 s it is 100 again.
    world->RunSeconds(0.25);
    EXPECT_GT(Mask(), 0.0f);
    EXPECT_LT(Mask(), 100.0f);
    world->RunSeconds(0.35);
    EXPECT_FLOAT_EQ(Mask(), 100.0f);
    EXPECT_FLOAT_EQ(mask->MaskValue(), 100.0f);
}

}  // namespace
}  // namespace pev
