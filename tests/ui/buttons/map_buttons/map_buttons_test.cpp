/*
 * Checks the animation that lands an icon on a map button, the layout of the button column and the
 * lock during a quest inspection. The fixture declares the two inspection signals, and InOut
 * builds a button with a hidden icon ready to animate. The animation test advances the clock and
 * compares sounds, position and callback at chosen moments; the lock test fires signals and reads
 * the state at once.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/rect_transform.h"
#include "startup/signals/meta_signals.h"
#include "ui/buttons/button_rig.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {
namespace {

using engine::GameObject;

// A map button handler that may refuse to be switched on.
class LockableButton : public AbstractButtonListener {
  public:
    // Refusing skips the base call, so the button keeps whatever state it had.
    void TryActivateButton() override {
        if (!refuses) AbstractButtonListener::TryActivateButton();
    }
    bool refuses = false;

  protected:
    void OnClickListener() override {}
};

class MapButtonsTest : public ::testing::Test {
  protected:
    MapButtonsTest() {
        rig.bus->DeclareSignal<IConceptEvents::QuestInspectStarted>();
        rig.bus->DeclareSignal<IConceptEvents::QuestInspectCompleted>();
    }

    MapButtonInOut* InOut() {
        auto* button = GameObject::CreateUI("FeatureButton");
        // The place is away from the origin, so an icon that lands at x = 3 can be told from one
        // that ended at 0.
        button->transform()->SetPosition({3, 4, 0});
        auto* icon = GameObject::CreateUI("Icon", button->transform());
        icon->SetActive(false);
        auto* inOut = rig.container->InstantiateComponent<MapButtonInOut>(*button);
        inOut->_inOutObjectTransform = icon->transform();
        inOut->_inOutObjectImage = icon->AddComponent<engine::Image>();
        return inOut;
    }

    test::ButtonRig rig;
};

TEST_F(MapButtonsTest, TheBaseButtonHasNothingToPlay) {
    auto* inOut = InOut();
    auto* button = inOut->gameObject()->AddComponent<MapButton>();
    button->_mapButtonInOut = inOut;
    int called = 0;
    // CheckInOut answers false and drops the callback: even after 120 frames nothing has been
    // called, played or shown.
    EXPECT_FALSE(button->CheckInOut([&] { ++called; }));
    rig.RunFrames(120);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(rig.audio->played.empty());
    EXPECT_FALSE(inOut->_inOutObjectTransform->gameObject()->activeSelf());
    // The time is reported although nothing plays: 0.35 / 3 + 0.35 + 0.6 + 0.3 is about 1.367 s.
    EXPECT_NEAR(button->GetInOutTime(), 0.35f / 3 + 0.35f + 0.6f + 0.3f, 1e-5f);
}

TEST_F(MapButtonsTest, TheInOutJumpsOntoTheButtonWithItsSoundsThenCallsBack) {
    auto* inOut = InOut();
    int called = 0;
    // The icon and the pop sound start within the call, before a frame runs; the jump and touch
    // sounds need the clock to advance.
    inOut->StartInOut([&] { ++called; });
    auto* icon = inOut->_inOutObjectTransform.Get();
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(rig.audio->played, (std::vector<std::string>{"InOutSounds/MapButtonInoutPop"}));
    rig.world.RunSeconds(1.0);  // the sequence lasts 0.95 s
    EXPECT_FALSE(icon->gameObject()->activeSelf());
    EXPECT_EQ(rig.audio->played, (std::vector<std::string>{"InOutSounds/MapButtonInoutPop",
                                                           "InOutSounds/MapButtonInoutJump",
                                                           "InOutSounds/MapButtonInoutTouch"}));
    EXPECT_NEAR(icon->position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(icon->localScale().x, 0.9f, 1e-3f);
    // The callback is due at 0.95 + 0.15 = 1.10 s, between the checks at 1.0 s and 1.5 s.
    EXPECT_EQ(called, 0);       // 0.15 s after the sequence
    rig.world.RunSeconds(0.5);  // the rig advances 1/8 s a frame
    EXPECT_EQ(called, 1);
}

TEST_F(MapButtonsTest, TheColumnUsesTheBarsOwnFlag) {
    struct Case {
        bool barActive;
        bool parentActive;
        float top;
    };
    // The two flags are set against each other: an active bar under an inactive parent still gets
    // the bar offset of 200, and an inactive bar under an active parent gets the normal 50. The
    // offset is applied as a negative top, and x keeps the 7 set before.
    for (const Case& c : {Case{true, false, -200.0f}, Case{false, true, -50.0f}}) {
        auto* parent = GameObject::CreateUI("BarParent");
        auto* bar = GameObject::CreateUI("Bar", parent->transform());
        bar->SetActive(c.barActive);
        parent->SetActive(c.parentActive);
        auto* column = GameObject::CreateUI("Column");
        column->rectTransform()->SetOffsetMax({7, 0});
        auto* controller =
            GameObject::CreateUI("Controller")->AddComponent<MapCanvasBarController>();
        controller->barContainer = bar;
        controller->mapButtonsContainer = column->rectTransform();
        controller->normalOffset = 50;
        controller->hasBarOffset = 200;
        rig.RunFrames(2);
        EXPECT_FLOAT_EQ(column->rectTransform()->offsetMax().y, c.top);
        EXPECT_FLOAT_EQ(column->rectTransform()->offsetMax().x, 7.0f);
    }
}

TEST_F(MapButtonsTest, AQuestInspectionLocksThePagerAndTheButtonsUntilItEnds) {
    auto* pager = GameObject::CreateUI("Pager")->AddComponent<SliderMenuController>();
    rig.container->Bind<SliderMenuController>().FromInstance(pager);
    auto* willing = rig.OnNewButton<LockableButton>("Willing");
    auto* refusing = rig.OnNewButton<LockableButton>("Refusing");
    refusing->refuses = true;
    auto* lockObject = GameObject::Create("Lock");
    // The order of creation matters: the pager is bound before the activator and deactivator are
    // created, and these two are bound before the blocker is.
    auto* activator = rig.container->InstantiateComponent<MapButtonsActivator>(*lockObject);
    auto* deactivator = rig.container->InstantiateComponent<MapButtonDeactivator>(*lockObject);
    for (auto* button : {willing, refusing}) {
        activator->mapButtons.emplace_back(button);
        deactivator->mapButtons.emplace_back(button);
    }
    rig.container->Bind<MapButtonsActivator>().FromInstance(activator);
    rig.container->Bind<MapButtonDeactivator>().FromInstance(deactivator);
    rig.container->InstantiateComponent<ConceptInteractionBlocker>(*lockObject);

    rig.log.Clear();
    rig.bus->Fire(IConceptEvents::QuestInspectStarted{});
    EXPECT_FALSE(pager->canSlide);
    EXPECT_FALSE(willing->GetInteractable());
    EXPECT_FALSE(refusing->GetInteractable());
    EXPECT_TRUE(rig.log.ContainsExact("Sequence Buttons deactive"));

    rig.bus->Fire(IConceptEvents::QuestInspectCompleted{});
    EXPECT_TRUE(pager->canSlide);
    EXPECT_TRUE(willing->GetInteractable());
    // Unlocking goes through TryActivateButton, which this button refuses, while locking asked no
    // permission. It therefore stays off when the pager and the other button come back.
    EXPECT_FALSE(refusing->GetInteractable());
    EXPECT_TRUE(rig.log.ContainsExact("Sequence Buttons active"));
}

}  // namespace
}  // namespace pev
