/*
 * Raises the login and logout flags on an authenticator and checks which popup the announcement
 * step opens for each, and in what order. The fixture and the step share that authenticator, so a
 * test sets a flag, starts the task, settles the rig and then sees the flag cleared. Closing the
 * top popup is what lets the task go on.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/ui/login_logout_sequence_controller_new.h"
#include "platform/tasks/frame_task.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

// The map's announcement step; its two popups stand in as in-memory windows.
class LoginLogoutSequenceTest : public ::testing::Test {
  protected:
    // Must stay above the element, as members are built in declaration order and the element's
    // initializer takes both this and the rig's manager.
    std::shared_ptr<NakamaAuthenticator> authenticator =
        std::make_shared<NakamaAuthenticator>(nullptr, nullptr, nullptr, nullptr, nullptr);
    test::ButtonRig rig{false, {"Popup_SignInSuccessful", "Popup_SignInDisconnect"}};
    LoginLogoutSequenceControllerNew element{rig.manager, authenticator};

    bool TopIs(const std::string& name) {
        Popup* top = rig.manager->ActivePopup();
        return top && top->name() == name;
    }
    // Settles after closing, so that a test can check the next popup or the task's completion
    // straight away.
    void CloseTop() {
        rig.manager->ClosePopup(rig.manager->ActivePopup());
        rig.Settle();
    }
};

TEST_F(LoginLogoutSequenceTest, BothFlagsShowTheSuccessThenTheDisconnectEachOnce) {
    authenticator->SetOnLoginSequence(true);
    authenticator->SetOnLogoutSequence(true);
    EXPECT_TRUE(element.HasAction());
    auto run = element.StartTaskAsync({});
    rig.Settle();
    ASSERT_TRUE(TopIs("Popup_SignInSuccessful"));
    EXPECT_FALSE(authenticator->OnLoginSequence()) << "cleared before its popup";
    EXPECT_TRUE(authenticator->OnLogoutSequence()) << "not yet";
    EXPECT_EQ(rig.manager->GetPopupWithGiveName("Popup_SignInDisconnect")->ObjectInScene.Get(),
              nullptr)
        << "the second waits for the first to close";
    CloseTop();
    ASSERT_TRUE(TopIs("Popup_SignInDisconnect"));
    EXPECT_FALSE(authenticator->OnLogoutSequence());
    // Both flags are already down here, yet the task stays open until the second popup closes.
    EXPECT_FALSE(run.IsCompleted());
    CloseTop();
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FALSE(element.HasAction());
}

TEST_F(LoginLogoutSequenceTest, ADeletionShowsNoDisconnectAndNoFlagEndsAtOnce) {
    auto idle = element.StartTaskAsync({});
    // Checked without settling the rig: with neither flag set the task is complete as soon as it
    // is returned.
    EXPECT_TRUE(idle.IsCompleted());
    EXPECT_EQ(rig.manager->ActivePopup(), nullptr);

    // A deletion raises the sign-out event without the sign-out flag.
    authenticator->SetOnLoginSequence(true);
    auto run = element.StartTaskAsync({});
    rig.Settle();
    ASSERT_TRUE(TopIs("Popup_SignInSuccessful"));
    CloseTop();
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(rig.manager->ActivePopup(), nullptr);
}

}  // namespace
}  // namespace pev
