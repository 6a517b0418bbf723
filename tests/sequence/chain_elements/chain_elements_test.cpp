/*
 * Runs the elements of the map's event chain one by one and checks what each reports: Complete
 * when it did something, NoAction when it had nothing to do, and no report while it is still
 * waiting. The fixture builds elements through a container, so their dependencies must be bound
 * first, and gathers reports in one shared list. Popups are opened and closed through the rig's
 * manager, with Settle letting them finish, while the map button tests count frames of 0.125 s.
 * The last test plays the real popup asset from its opening to the tap that ends it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/models/core_data_model.h"
#include "levelend/level_play/open_level_play_popup_button_listener.h"
#include "platform/engine/preferences.h"
#include "sequence/chain_elements/i_account_authenticator_flags.h"
#include "sequence/chain_elements/level_button_activator.h"
#include "sequence/chain_elements/login_logout_sequence_controller.h"
#include "sequence/chain_elements/map_button_in_out_sequence_controller.h"
#include "sequence/chain_elements/new_qiro_update_manager.h"
#include "sequence/chain_elements/new_qiro_update_sequence_controller.h"
#include "support/temp_folder.h"
#include "ui/buttons/button_rig.h"
#include "ui/sequence_chain/sequence_element_base.h"
#include "ui/sequence_chain/sequence_manager_base.h"

namespace pev {
namespace {

using engine::GameObject;

// Plain storage for the two flags, with public fields so a test can raise one and see whether the
// element lowered it.
struct Flags : IAccountAuthenticatorFlags {
    bool login = false;
    bool logout = false;
    bool OnLoginSequence() const override { return login; }
    void SetOnLoginSequence(bool v) override { login = v; }
    bool OnLogoutSequence() const override { return logout; }
    void SetOnLogoutSequence(bool v) override { logout = v; }
};

// A feature map button whose fly-in is the test's to decide.
class FlyingButton : public MapButton {
  public:
    bool flies = false;
    float inOutTime = 0.0f;
    // Counts the calls to CheckInOut, which shows how far along its list the element has come.
    int asked = 0;
    bool CheckInOut(std::function<void()> finished) override {
        ++asked;
        // The element must pass an empty function and time its own waiting, since this button
        // would never call one back.
        EXPECT_FALSE(finished) << "asked without a callback";
        return flies;
    }
    float GetInOutTime() override { return inOutTime; }
};

class ChainElementsTest : public ::testing::Test {
  protected:
    ChainElementsTest() {
        rig.container->Bind<CoreDataModel>().FromInstance(core);
        // The cast makes the instance match the interface type it is bound under, which is the
        // type the elements ask for.
        rig.container->Bind<IAccountAuthenticatorFlags>().FromInstance(
            std::static_pointer_cast<IAccountAuthenticatorFlags>(flags));
    }

    template <class T>
    T* Element(const std::string& name) {
        // Dependencies are resolved from rig.container during this call, so anything the element
        // needs has to be bound beforehand.
        auto* element = rig.container->InstantiateComponent<T>(*GameObject::Create(name));
        // All elements made here append to the same reports list, so a test that starts a second
        // scenario clears it first.
        element->SetReportListener([this](SequenceActions a) { reports.push_back(a); });
        return element;
    }

    // Declared ahead of the rig, so the folder exists before the rig is built and outlives it on
    // the way down.
    test::TempDataFolder data;  // the preferences live here
    test::ButtonRig rig{
        false,
        {"Popup_SignInSuccessful", "Popup_SignInDisconnect", "Popup_NewQiroFirstTimeUpdate"}};
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<Flags> flags = std::make_shared<Flags>();
    std::vector<SequenceActions> reports;
};

using Reports = std::vector<SequenceActions>;
constexpr auto kComplete = SequenceActions::Complete;
constexpr auto kNoAction = SequenceActions::NoAction;

TEST_F(ChainElementsTest, TheLevelButtonActivatorUnlocksTheLevelButton) {
    auto* object = GameObject::CreateUI("LevelButton");
    object->AddComponent<engine::Button>();
    auto* listener = object->AddComponent<OpenLevelPlayPopupButtonListener>();
    // Bound before the activator is created, because the activator receives it on instantiation.
    rig.container->Bind<OpenLevelPlayPopupButtonListener>().FromInstance(listener);
    auto* activator = Element<LevelButtonActivator>("LevelButtonActivator");

    // Switched off first, so that finding it interactable afterwards can only be the activator's
    // work.
    listener->TryDeActivateButton();
    activator->ActivateLevelButton();
    EXPECT_TRUE(listener->GetInteractable());
    // Calling the method directly unlocks the button without a report. Only a start as a chain
    // element reports, and it does so at once, with no frame run.
    EXPECT_TRUE(reports.empty());

    listener->TryDeActivateButton();
    activator->StartElementSequence();
    EXPECT_TRUE(listener->GetInteractable());
    EXPECT_EQ(reports, Reports{kComplete});
}

TEST_F(ChainElementsTest, TheSignInElementAnnouncesTheLoginFirst) {
    auto* element = Element<LoginLogoutSequenceController>("LoginLogout");
    flags->login = true;
    // With both flags raised, one run handles the login alone and leaves the logout flag for the
    // next.
    flags->logout = true;
    element->StartElementSequence();
    rig.Settle();
    // The flag is lowered when the popup opens, not when it closes, so the same login is not
    // announced twice.
    EXPECT_FALSE(flags->login);
    EXPECT_TRUE(flags->logout);
    EXPECT_TRUE(
        rig.manager->IsPopupActive(rig.manager->GetPopupWithGiveName("Popup_SignInSuccessful")));
    EXPECT_TRUE(rig.Background()->activeSelf());
    EXPECT_TRUE(reports.empty());

    // Another popup closing is not the announcement's end.
    rig.manager->OpenPopupAdditively("Popup_A");
    rig.Settle();
    rig.manager->ClosePopup("Popup_A");
    rig.Settle();
    EXPECT_TRUE(reports.empty());

    rig.manager->ClosePopup("Popup_SignInSuccessful");
    rig.Settle();
    EXPECT_EQ(reports, Reports{kComplete});

    // The logout is the next run's announcement.
    element->StartElementSequence();
    rig.Settle();
    EXPECT_FALSE(flags->logout);
    EXPECT_TRUE(
        rig.manager->IsPopupActive(rig.manager->GetPopupWithGiveName("Popup_SignInDisconnect")));
    rig.manager->ClosePopup("Popup_SignInDisconnect");
    rig.Settle();
    EXPECT_EQ(reports, (Reports{kComplete, kComplete}));

    // Both flags are down by now, so the element answers NoAction immediately, without waiting for
    // a frame.
    element->StartElementSequence();
    EXPECT_EQ(reports, (Reports{kComplete, kComplete, kNoAction}));
}

TEST_F(ChainElementsTest, WithoutAnAuthenticatorTheSignInElementHasNothingToDo) {
    auto alone = di::Container::Create();
    alone->Bind<PopupManager>().FromInstance(rig.manager);
    // Built by hand rather than through Element, which would use rig.container and so find the
    // flags bound there.
    auto* element =
        alone->InstantiateComponent<LoginLogoutSequenceController>(*GameObject::Create("Alone"));
    element->SetReportListener([this](SequenceActions a) { reports.push_back(a); });
    element->StartElementSequence();
    EXPECT_EQ(reports, Reports{kNoAction});
    alone->Dispose();
}

TEST_F(ChainElementsTest, TheAnnouncementShowsOnceToPlayersPastTheFirstLevel) {
    const std::string popup = NewQiroUpdateSequenceController::kPopupName;
    const std::string key = NewQiroUpdateSequenceController::kPreferenceKey;

    // A new player: marked as having seen it, nothing shown, also after a restart.
    core->SetCurrentLevel(1);
    Element<NewQiroUpdateSequenceController>("Update")->StartElementSequence();
    rig.Settle();
    EXPECT_EQ(reports, Reports{kNoAction});
    // A level 1 player is marked without seeing anything, which keeps the announcement away once
    // they reach later levels.
    EXPECT_EQ(engine::Preferences::GetInt(key), 1);
    EXPECT_EQ(rig.manager->ActivePopup(), nullptr);
    // Closing and reopening on the same folder makes the next read come from the stored file
    // instead of memory.
    engine::Preferences::Close();
    engine::Preferences::Open(data.Path());
    EXPECT_EQ(engine::Preferences::GetInt(key), 1);
    // Level 5 would qualify for the popup, so the NoAction that follows is due to the stored mark
    // alone.
    core->SetCurrentLevel(5);
    reports.clear();
    Element<NewQiroUpdateSequenceController>("Update")->StartElementSequence();
    EXPECT_EQ(reports, Reports{kNoAction});

    // A player on level 5 who never saw it.
    engine::Preferences::DeleteKey(key);
    reports.clear();
    auto* element = Element<NewQiroUpdateSequenceController>("Update");
    element->StartElementSequence();
    rig.Settle();
    EXPECT_TRUE(rig.manager->IsPopupActive(rig.manager->GetPopupWithGiveName(popup)));
    EXPECT_TRUE(rig.Background()->activeSelf());
    // The mark is written when the popup closes. Until then it is absent, so a player whose app
    // ends with the popup open would get it again.
    EXPECT_FALSE(engine::Preferences::HasKey(key));
    rig.manager->ClosePopup(popup);
    rig.Settle();
    EXPECT_EQ(reports, Reports{kComplete});
    EXPECT_EQ(engine::Preferences::GetInt(key), 1);

    // The same element instance starts again and now stops at the mark it has just written.
    element->StartElementSequence();
    rig.Settle();
    EXPECT_EQ(reports, (Reports{kComplete, kNoAction}));
    EXPECT_EQ(rig.manager->ActivePopup(), nullptr);
    // The popup closing again later is no report of this element.
    rig.manager->OpenPopup(popup);
    rig.Settle();
    rig.manager->ClosePopup(popup);
    rig.Settle();
    // The element must stop listening for the popup once it has reported, otherwise this second
    // closing would add another Complete.
    EXPECT_EQ(reports, (Reports{kComplete, kNoAction}));
}

// Adds buttons with a scripted answer to the base fixture, for the element that asks map buttons
// in turn whether they fly in.
class MapButtonInOutTest : public ChainElementsTest {
  protected:
    FlyingButton* Button(bool flies, float inOutTime) {
        auto* button = GameObject::CreateUI("Feature")->AddComponent<FlyingButton>();
        button->flies = flies;
        button->inOutTime = inOutTime;
        return button;
    }
};

TEST_F(MapButtonInOutTest, OnlyTheSecondFliesIn) {
    auto* element = Element<MapButtonInOutSequenceController>("InOut");
    std::vector<FlyingButton*> buttons = {Button(false, 0.5f), Button(true, 0.75f),
                                          Button(false, 1.0f)};
    for (auto* b : buttons) element->_mapButtons.emplace_back(b);
    element->StartElementSequence();
    // A button that does not fly costs no time, so the first two are asked within the start call
    // itself.
    EXPECT_EQ(buttons[0]->asked, 1);
    EXPECT_EQ(buttons[1]->asked, 1);
    EXPECT_EQ(buttons[2]->asked, 0) << "0.2 s after a button that flew in";
    rig.RunFrames(1);  // 0.125 s
    EXPECT_EQ(buttons[2]->asked, 0);
    rig.RunFrames(1);  // 0.25 s
    // The 0.2 s gap ends between frames, so the third button is asked on the first frame past it,
    // at 0.25 s.
    EXPECT_EQ(buttons[2]->asked, 1);
    // Then the in/out time of the last button, 1 s, not the one that flew.
    rig.RunFrames(7);  // 1.125 s
    // The end is due at 0.25 + 1 = 1.25 s. Had the flying button's 0.75 s been used, the report
    // would have come at 1.0 s and be here already.
    EXPECT_TRUE(reports.empty());
    // The first of these frames reaches 1.25 s and the second leaves a margin for rounding.
    rig.RunFrames(2);
    EXPECT_EQ(reports, Reports{kComplete});
    // Another 2.5 s show that the report is not repeated.
    rig.RunFrames(20);
    EXPECT_EQ(reports, Reports{kComplete});
}

TEST_F(MapButtonInOutTest, NoneFlyingIsNoActionAtOnceAndADisabledElementNeverReports) {
    auto* element = Element<MapButtonInOutSequenceController>("InOut");
    auto* a = Button(false, 0.5f);
    // The null entry in the middle has to be skipped without ending the round.
    element->_mapButtons = {a, nullptr, Button(false, 0.5f)};
    element->StartElementSequence();
    EXPECT_EQ(reports, Reports{kNoAction});

    reports.clear();
    a->flies = true;
    element->StartElementSequence();
    // Disabled while it waits after the first button. The 30 frames last 3.75 s, far beyond the
    // 0.2 s gap and 0.5 s in/out time, so a wait still running would have reported.
    element->SetEnabled(false);
    rig.RunFrames(30);
    EXPECT_TRUE(reports.empty());
}

TEST_F(MapButtonInOutTest, InAChainItsReportMovesTheChainOn) {
    auto* element = Element<MapButtonInOutSequenceController>("InOut");
    // The chain element shares its object with a SequenceElementBase, the same arrangement
    // ChainProbe::Create makes.
    element->gameObject()->AddComponent<SequenceElementBase>();
    element->_mapButtons = {Button(true, 0.25f)};
    auto group = std::make_shared<chain::SequenceElementList>();
    group->sequenceElements.emplace_back(element);
    SequenceManagerBase run("Map", {group});
    run.StartEventChain();
    EXPECT_TRUE(run.IsSequencePlaying());
    // Six frames are 0.75 s, enough for the 0.25 s in/out time even with a 0.2 s gap before it.
    rig.RunFrames(6);
    EXPECT_FALSE(run.IsSequencePlaying());
    // A Complete counts as played in its group, which NoAction would not show as plainly as the
    // chain merely having ended.
    EXPECT_EQ(group->playedSequence, 1);
}

}  // namespace
}  // namespace pev

namespace pev {
namespace {

// The shipped announcement: opened by its element, animated, closed by its tap.
TEST(NewQiroUpdatePopupAsset, TheShippedPopupPlaysAndItsTapEndsTheElement) {
    test::TempDataFolder data;
    test::ButtonRig rig;
    auto core = std::make_shared<CoreDataModel>();
    core->SetCurrentLevel(5);
    // A manager whose container serves the popup's own close button.
    auto container = di::Container::Create(rig.container);
    auto manager = std::make_shared<PopupManager>(
        rig.installer->_popupParent, rig.installer->_background,
        engine::Ref<CoroutineRunner>(rig.runner), container, rig.bus);
    // Bound before the element is instantiated, so the element and the popup's close button work
    // with this manager and not the rig's.
    container->Bind<PopupManager>().FromInstance(manager);
    container->Bind<CoreDataModel>().FromInstance(core);
    auto* element = container->InstantiateComponent<NewQiroUpdateSequenceController>(
        *GameObject::Create("Update"));
    std::vector<SequenceActions> reports;
    element->SetReportListener([&](SequenceActions a) { reports.push_back(a); });
    element->StartElementSequence();
    rig.Settle();

    auto* popup = manager->GetPopupWithGiveName(NewQiroUpdateSequenceController::kPopupName);
    // On failure the log messages are printed, as they may tell why the popup did not load.
    ASSERT_TRUE(popup) << ::testing::PrintToString(rig.log.Messages());
    ASSERT_TRUE(popup->ObjectInScene);
    auto* animation = popup->ObjectInScene->GetComponentInChildren<NewQiroUpdateManager>(true);
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->itemBoxes.size(), 4u);
    // These references come from the asset, so each is checked before the lines below follow it.
    ASSERT_TRUE(animation->tapToContinue && animation->bar && animation->character &&
                animation->characterTarget);
    // Waits out the whole animation. The tap object appears last, so the boxes must be at full
    // scale and the bar gone by then.
    ASSERT_TRUE(rig.world.RunUntil([&] { return animation->tapToContinue->activeSelf(); }));
    for (const auto& box : animation->itemBoxes)
        EXPECT_FLOAT_EQ(box->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(animation->bar->activeSelf());

    auto* tap = animation->tapToContinue->GetComponent<engine::Button>();
    ASSERT_TRUE(tap);
    // One press has to travel the full way: close the popup, let the element report and store the
    // mark.
    tap->Press();
    rig.Settle();
    EXPECT_EQ(reports, std::vector<SequenceActions>{SequenceActions::Complete});
    EXPECT_EQ(engine::Preferences::GetInt(NewQiroUpdateSequenceController::kPreferenceKey), 1);
    EXPECT_FALSE(manager->IsPopupActive(popup));
    // The manager was built with this container and is bound in it, so both are disposed by hand,
    // the manager first while its container still stands.
    manager->Dispose();
    container->Dispose();
}

}  // namespace
}  // namespace pev
