/*
 * Checks smaller buttons of the room preview, the photo screen and the tutorial by pressing them
 * in a dialogue rig. ButtonOn builds each one, then the test fills in its fields by hand, as a
 * scene would, before the press. Where a popup is needed, the not-enough-stars popup stands in,
 * because these buttons act on whatever popup they are given. Closing takes several frames, so
 * those tests wait until the popup has left the stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "meta/buttons/popup_buttons.h"
#include "meta/buttons/preview_buttons.h"
#include "meta/dialogue/dialogue_rig.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "startup/signals/meta_signals.h"
#include "ui/buttons/general/general_buttons.h"

namespace pev {
namespace {

// The engine button is added before the listener, so the listener finds it on its own object when
// it is created.
template <class T>
T* ButtonOn(test::DialogueRig& d, const std::string& name) {
    auto* object = engine::GameObject::CreateUI(name);
    object->AddComponent<engine::Button>();
    return d.rig.container->InstantiateComponent<T>(*object);
}

TEST(PreviewButtonsTest, ThePreviewTapIsOffWhileAPreviewQuestIsInspectedAndSilent) {
    test::DialogueRig d;
    d.rig.container->Bind<ConceptPlayerInputListener>().AsCached();
    auto* tap = ButtonOn<DecorationPreviewCallRaycastButtonListener>(d, "RoomTapButton");
    d.rig.world.RunFrame();
    // The tap follows these two events: off when a preview quest opens, on again when it
    // completes.
    d.rig.bus->Fire(IConceptPreviewEvent::ConceptPreviewQuestInspectStarted{});
    EXPECT_FALSE(tap->GetInteractable());
    d.rig.bus->Fire(IConceptPreviewEvent::ConceptPreviewQuestInspectCompleted{2});
    EXPECT_TRUE(tap->GetInteractable());
    d.rig.audio->played.clear();
    tap->Button()->Press();
    EXPECT_TRUE(d.rig.audio->played.empty());
}

TEST(PhotoButtonsTest, TheShutterTriggersThePhotoAndTheCloseTidiesUpBeforeClosing) {
    // The controller outlives the animator that plays it.
    engine::AnimatorController controller;
    // The trigger has to be declared in the controller under the listener's own name for it, so
    // that the press has a parameter to set.
    controller.parameters().push_back({AreaCompletedTakePhotoButtonListener::kTakePhotoTrigger,
                                       engine::AnimatorControllerParameterType::Trigger});
    engine::AnimatorControllerLayer layer;
    layer.states.emplace_back();
    layer.states.back().name = "Idle";
    controller.layers().push_back(layer);
    controller.Validate();
    test::DialogueRig d;
    auto* screenAnimator =
        engine::GameObject::Create("PhotoAnimator")->AddComponent<engine::Animator>();
    screenAnimator->SetRuntimeAnimatorController(&controller);
    auto* take = ButtonOn<AreaCompletedTakePhotoButtonListener>(d, "TakePhoto");
    take->_animator = screenAnimator;
    take->Button()->Press();
    // Read before another frame runs, while the trigger is still set and has not been used up by a
    // transition.
    EXPECT_TRUE(
        screenAnimator->GetTrigger(AreaCompletedTakePhotoButtonListener::kTakePhotoTrigger));

    Popup* popup = d.manager->GetPopupWithGiveName(general_popups::kNotEnoughStar);
    d.manager->OpenPopup(popup, false);
    ASSERT_TRUE(d.RunUntil([&] { return d.manager->ActivePopup() == popup; }));
    d.rig.world.RunFrames(30);
    auto* close = ButtonOn<AreaCompletedClosePhotoButtonListener>(d, "ClosePhoto");
    close->popup = popup;
    close->_animator = screenAnimator;
    close->_tapToContinueText = engine::GameObject::Create("TapToContinue");
    close->_background = engine::GameObject::Create("Background");
    close->Button()->Press();
    // The animator and both objects are already off right after the press, while the popup may
    // still be closing, so the tidying does not wait for the close.
    EXPECT_FALSE(screenAnimator->enabled());
    EXPECT_FALSE(close->_tapToContinueText->activeSelf());
    EXPECT_FALSE(close->_background->activeSelf());
    ASSERT_TRUE(d.RunUntil([&] { return !d.manager->IsPopupInStack(popup); }));
}

TEST(DecorationTutorialStepButtonListenerTest, ItClosesItsStepPopup) {
    test::DialogueRig d;
    Popup* step = d.manager->GetPopupWithGiveName(general_popups::kNotEnoughStar);
    d.manager->OpenPopup(step, false);
    ASSERT_TRUE(d.RunUntil([&] { return d.manager->ActivePopup() == step; }));
    d.rig.world.RunFrames(30);
    auto* button = ButtonOn<DecorationTutorialStepButtonListener>(d, "Continue");
    // Set before the press, as this field tells the button which popup to close.
    button->tutorialStepPopup = step;
    button->Button()->Press();
    ASSERT_TRUE(d.RunUntil([&] { return !d.manager->IsPopupInStack(step); }));
}

}  // namespace
}  // namespace pev
