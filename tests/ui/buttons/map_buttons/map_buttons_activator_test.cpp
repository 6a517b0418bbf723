/*
 * Checks that the map's buttons and its pager are locked and unlocked together, by chain elements,
 * by a signal and by stopping a chain. The fixture declares the signal and binds the pager first,
 * then creates two buttons and hands both to the activator and the deactivator. Tests drive those
 * two and read the outcome through Locked and Unlocked.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "startup/signals/ui_signals.h"
#include "ui/buttons/button_rig.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/sequence_chain/sequence_element_base.h"
#include "ui/sequence_chain/sequence_manager_base.h"

namespace pev {
namespace {

using engine::GameObject;

class PlainButton : public AbstractButtonListener {
  protected:
    void OnClickListener() override {}
};

// A chain element that waits for the test's word.
class WaitingElement : public AbstractSequenceElement {
  public:
    // Reports no completion, so a chain that reaches this element stays on it until stopped.
    void StartElementSequence() override {}
};

class MapButtonsActivatorTest : public ::testing::Test {
  protected:
    MapButtonsActivatorTest() {
        rig.bus->DeclareSignal<IButtonActivateEvents::MapButtonActivate>();
        pager = GameObject::CreateUI("Pager")->AddComponent<SliderMenuController>();
        rig.container->Bind<SliderMenuController>().FromInstance(pager);
        buttons = {rig.OnNewButton<PlainButton>("Shop"), rig.OnNewButton<PlainButton>("Event")};
        activator = Element<MapButtonsActivator>("Activator");
        deactivator = Element<MapButtonDeactivator>("Deactivator");
        for (auto* b : buttons) {
            activator->mapButtons.emplace_back(b);
            deactivator->mapButtons.emplace_back(b);
        }
    }

    // The element comes from the container, so the pager has to be bound by now.
    template <class T>
    T* Element(const std::string& name) {
        auto* object = GameObject::Create(name);
        auto* element = rig.container->InstantiateComponent<T>(*object);
        object->AddComponent<SequenceElementBase>();
        return element;
    }

    std::shared_ptr<chain::SequenceElementList> Group(AbstractSequenceElement* element) {
        auto group = std::make_shared<chain::SequenceElementList>();
        group->sequenceElements.emplace_back(element);
        return group;
    }

    // Not the opposite of Locked: with the pager free and one button off, both return false. Tests
    // therefore assert the one they expect to be true, which catches a half-done change.
    bool Unlocked() {
        bool all = pager->canSlide;
        for (auto* b : buttons) all = all && b->GetInteractable();
        return all;
    }
    bool Locked() {
        bool none = !pager->canSlide;
        for (auto* b : buttons) none = none && !b->GetInteractable();
        return none;
    }

    test::ButtonRig rig;
    SliderMenuController* pager = nullptr;
    std::vector<PlainButton*> buttons;
    MapButtonsActivator* activator = nullptr;
    MapButtonDeactivator* deactivator = nullptr;
};

TEST_F(MapButtonsActivatorTest, AsChainElementsTheyLockAndUnlockAndCompleteAtOnce) {
    SequenceManagerBase lockRun("Lock", {Group(deactivator)});
    // Cleared so that the lines found below come from this chain. No frame is run before the
    // checks, so the element has to finish within StartEventChain.
    rig.log.Clear();
    lockRun.StartEventChain();
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(rig.log.ContainsExact("Sequence Buttons deactive"));
    EXPECT_TRUE(rig.log.ContainsExact("Complete event called on : Deactivator"));
    EXPECT_FALSE(lockRun.IsSequencePlaying());

    SequenceManagerBase unlockRun("Unlock", {Group(activator)});
    unlockRun.StartEventChain();
    EXPECT_TRUE(Unlocked());
    EXPECT_TRUE(rig.log.ContainsExact("Sequence Buttons active"));
    EXPECT_FALSE(unlockRun.IsSequencePlaying());
}

TEST_F(MapButtonsActivatorTest, TheUnlockSignalIsHeardOnlyWhileEnabled) {
    deactivator->DeactivateButtons();
    rig.bus->Fire<IButtonActivateEvents::MapButtonActivate>();
    EXPECT_TRUE(Unlocked());

    // With the component disabled the signal must pass it by. Enabling it again must leave exactly
    // one subscription, as the final count checks.
    activator->SetEnabled(false);
    deactivator->DeactivateButtons();
    rig.bus->Fire<IButtonActivateEvents::MapButtonActivate>();
    EXPECT_TRUE(Locked());

    activator->SetEnabled(true);
    rig.bus->Fire<IButtonActivateEvents::MapButtonActivate>();
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(rig.bus->SubscriberCount<IButtonActivateEvents::MapButtonActivate>(), 1u);
}

TEST_F(MapButtonsActivatorTest, KillingAChainUnlocksTheMap) {
    auto* waiting = GameObject::Create("Popup")->AddComponent<WaitingElement>();
    waiting->gameObject()->AddComponent<SequenceElementBase>();
    // The chain waits at the second group, so the unlocking third group is not reached. The unlock
    // seen after StopEventChain therefore comes from the stop.
    SequenceManagerBase run("Run", {Group(deactivator), Group(waiting), Group(activator)});
    run.StartEventChain();
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(run.IsSequencePlaying());
    run.StopEventChain();
    EXPECT_TRUE(Unlocked());
}

}  // namespace
}  // namespace pev
