// The display components show the current level's edition when they are enabled, and only
// then.
#include "levelend/hard_levels/hard_level_features.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/models/core_data_model.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/material.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Level 10 is in the hard list and level 20 in the super hard list. The other levels the tests
// open, such as 3 and 4, are in neither and count as normal.
class HardLevelFeaturesTest : public ::testing::Test {
  protected:
    HardLevelFeaturesTest() {
        hardList->_levelIndex = {10};
        superList->_levelIndex = {20};
        // The asset only points at the two lists; the unique_ptr members keep them alive for the
        // length of the test.
        asset->hardLevels = engine::Ref<HardLevelSO>(hardList.get());
        asset->superHardLevels = engine::Ref<HardLevelSO>(superList.get());
        container->Bind<CoreDataModel>().FromInstance(core);
        // The asset comes from make_unique and not from the container, so besides being bound it
        // is queued for injection by hand, before Build.
        container->Bind<HardLevelsBaseSO>().FromInstance(asset.get()).AsSingle().NonLazy();
        container->QueueForInject(asset.get());
        container->Build();
        // A window is built inactive; its parts refresh at each activation.
        window->SetActive(false);
    }
    template <class T>
    T* Add() {
        // The window is still inactive when a test calls this, so the test can fill the
        // component's public fields before the first Reopen makes the component read them.
        return container->InstantiateComponent<T>(*window);
    }
    engine::GameObject* Child(const char* name) {
        auto* child = engine::GameObject::Create(name);
        child->transform()->SetParent(window->transform(), false);
        return child;
    }
    // Parts pick their edition on activation, so the level has to be set while the window is off.
    // Switching it off first also makes the last call a real change when the window was already
    // open.
    void Reopen(int level) {
        window->SetActive(false);
        core->SetCurrentLevel(level);
        window->SetActive(true);
    }

    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::unique_ptr<HardLevelSO> hardList = std::make_unique<HardLevelSO>();
    std::unique_ptr<HardLevelSO> superList = std::make_unique<HardLevelSO>();
    std::unique_ptr<HardLevelsBaseSO> asset = std::make_unique<HardLevelsBaseSO>();
    engine::GameObject* window = engine::GameObject::Create("Window");
};

// The first case is the delicate one: currentGO is Hard, and Hard is also the object level 10 asks
// for. A component that switched the new object on and then the old one off would leave nothing
// active.
TEST_F(HardLevelFeaturesTest, OnlyTheStatesObjectIsActiveAlsoWhenTheCurrentObjectIsOneOfThem) {
    auto* feature = Add<HardLevelGameObject>();
    auto* normal = Child("Normal");
    auto* hard = Child("Hard");
    auto* super = Child("Super");
    feature->gameobject = {engine::Ref<engine::GameObject>(normal),
                           engine::Ref<engine::GameObject>(hard),
                           engine::Ref<engine::GameObject>(super)};
    feature->currentGO = engine::Ref<engine::GameObject>(hard);
    const struct {
        int level;
        bool normal, hard, super;
    } cases[] = {{10, false, true, false}, {20, false, false, true}, {3, true, false, false}};
    // One component goes through all three cases, so each reopening must also undo the object left
    // active by the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Reopen(c.level);
        EXPECT_EQ(normal->activeSelf(), c.normal);
        EXPECT_EQ(hard->activeSelf(), c.hard);
        EXPECT_EQ(super->activeSelf(), c.super);
    }
}

// Moves the level from 10 to 20 while the window stays open and expects no effect until the window
// is reopened.
TEST_F(HardLevelFeaturesTest, AnEnabledPartKeepsItsEditionUntilItIsEnabledAgain) {
    auto* label = Child("Label")->AddComponent<engine::Text>();
    auto* colour = Add<HardLevelTextColor>();
    colour->textColor = engine::Ref<engine::Text>(label);
    colour->color = {engine::Color(1, 1, 1, 1), engine::Color(1, 0, 0, 1),
                     engine::Color(0, 0, 1, 1)};
    Reopen(10);
    EXPECT_EQ(label->color(), engine::Color(1, 0, 0, 1));
    core->SetCurrentLevel(20);
    EXPECT_EQ(label->color(), engine::Color(1, 0, 0, 1));
    // The model already says level 20 here, so the state must be the one stored at activation and
    // not one worked out on request.
    EXPECT_EQ(colour->LevelState(), HardLevelState::Hard);
    Reopen(20);
    EXPECT_EQ(label->color(), engine::Color(0, 0, 1, 1));
}

// One reopening has to drive three components with different targets: a localized text, a font
// material and a bare colour. Going from super hard to hard to normal shows that no edition
// sticks.
TEST_F(HardLevelFeaturesTest, TextsMaterialsAndColoursFollowTheState) {
    auto* textObject = Child("Title");
    auto* label = textObject->AddComponent<engine::Text>();
    auto* localization = textObject->AddComponent<Localization>();
    // This component sits on the same object as the Text and the Localization. The object is a
    // child of the window, so reopening the window refreshes it too.
    auto* text = container->InstantiateComponent<HardLevelText>(*textObject);
    text->currentText = engine::Ref<engine::Text>(label);
    text->text = {"key_normal", "key_hard", "key_super"};

    // The materials are owned by the test; the table below holds only references to them.
    auto normalMaterial = std::make_unique<engine::Material>();
    auto hardMaterial = std::make_unique<engine::Material>();
    auto superMaterial = std::make_unique<engine::Material>();
    auto* materials = Add<HardLevelTextMaterial>();
    // A row pairs three materials, in the order normal, hard, super hard, with the text they are
    // applied to.
    materials->_hardLevelTextMaterials.push_back(
        {{engine::Ref<engine::Material>(normalMaterial.get()),
          engine::Ref<engine::Material>(hardMaterial.get()),
          engine::Ref<engine::Material>(superMaterial.get())},
         engine::Ref<engine::Text>(label)});

    // No view is attached to this component, so its result is read from currentColor.
    auto* held = Add<HardLevelColor>();
    held->color = {engine::Color(1, 1, 1, 1), engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1)};

    Reopen(20);
    EXPECT_EQ(label->text(), "key_super");
    EXPECT_EQ(localization->LocalizedTextKey(), "key_super");
    EXPECT_EQ(label->fontMaterial(), superMaterial.get());
    EXPECT_EQ(held->currentColor, engine::Color(0, 1, 0, 1));
    Reopen(10);
    EXPECT_EQ(label->text(), "key_hard");
    EXPECT_EQ(localization->LocalizedTextKey(), "key_hard");
    EXPECT_EQ(label->fontMaterial(), hardMaterial.get());
    Reopen(4);
    EXPECT_EQ(localization->LocalizedTextKey(), "key_normal");
    EXPECT_EQ(label->fontMaterial(), normalMaterial.get());
}

// An edition left empty in the editor still applies; a state outside the table keeps what
// the view shows.
TEST(HardLevelEditionsTest, AStateOutsideTheTableGivesTheDefault) {
    const HardColor colour{engine::Color(1, 1, 1, 1), engine::Color(1, 0, 0, 1),
                           engine::Color(0, 0, 1, 1)};
    // Grey equals none of the three entries, so getting it back proves that the fallback was used.
    const engine::Color fallback(0.5f, 0.5f, 0.5f, 1);
    // Zero gives the fallback while Normal gives the first entry, so a state is not a plain
    // zero-based index into the table. Four lies past its end.
    EXPECT_EQ(colour.GetCurrentHardColor(0, fallback), fallback);
    EXPECT_EQ(colour.GetCurrentHardColor(4, fallback), fallback);
    EXPECT_EQ(colour.GetCurrentHardColor(HardLevelState::Normal, fallback),
              engine::Color(1, 1, 1, 1));
    const HardImage images;
    EXPECT_EQ(images.GetCurrentHardImage(7, nullptr), nullptr);
}

}  // namespace
}  // namespace pev
