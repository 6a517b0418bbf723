/*
 * Tests a group that shows the members of one option and hides the others. The fixture builds
 * three tabs under an inactive root and activates it last, so the group finds its members
 * complete. The tests switch tabs through the group or through a member and compare what is active
 * with the group's active member.
 */
#include "ui/toolkit/ui_group.h"

#include <gtest/gtest.h>

#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;

// D has no member in the fixture; it is the unknown option of the last test.
enum class Tab { A, B, C, D };
class TabGroup : public UiGroup<Tab> {};
class TabMember : public UiMember<Tab> {};

class UiGroupTest : public ::testing::Test {
  protected:
    UiGroupTest() {
        GameObject* root = GameObject::CreateUI("Tabs");
        root->SetActive(false);  // collected at first activation
        for (Tab t : {Tab::A, Tab::B, Tab::C}) {
            GameObject* go = GameObject::CreateUI("Tab", root->transform());
            go->SetActive(t != Tab::C);  // an inactive member is still collected
            go->AddComponent<TabMember>()->option = t;
            members.push_back(go);
        }
        group = root->AddComponent<TabGroup>();
        root->SetActive(true);
    }
    bool Shown(int i) const { return members[i]->activeSelf(); }

    test::EngineWorld world;
    std::vector<GameObject*> members;
    TabGroup* group = nullptr;
};

TEST_F(UiGroupTest, ShowingAnOptionShowsOnlyItsMembers) {
    ASSERT_EQ(group->_members.size(), 3u);
    group->EnableSingleMember(Tab::B);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(group->ActiveMember(), members[1]);

    // Enabling from the member's side must go through the group as well, since tab B is hidden by
    // it.
    members[2]->GetComponent<TabMember>()->Enable();
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(group->ActiveMember(), members[2]);
}

TEST_F(UiGroupTest, AnUnknownOptionHidesAllAndKeepsTheActiveMemberWhileDisableAllClearsIt) {
    group->EnableSingleMember(Tab::A);
    // With no match, A is hidden but remains the active member. Only DisableAllMembers resets it
    // to null.
    group->EnableSingleMember(Tab::D);
    EXPECT_FALSE(Shown(0) || Shown(1) || Shown(2));
    EXPECT_EQ(group->ActiveMember(), members[0]);
    group->DisableAllMembers();
    EXPECT_EQ(group->ActiveMember(), nullptr);
}

}  // namespace
}  // namespace pev
