/*
 * Checks the views of the level popups and a few related buttons against a shared rig that
 * supplies fake services, a container and a popup manager. Most tests create a view on an inactive
 * object, fill in its references and then activate it, because the views read their data when they
 * are enabled. Others open the real popup through the manager, or run a frame before they look.
 * The results are read from the texts, sprites and active flags that the player would see.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/base/composite_format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "startup/signals/gameplay_signals.h"
#include "ui/views/level_popup_views.h"
#include "ui/views/view_rig.h"

namespace pev {
namespace {

using engine::GameObject;

// Expected texts go through the same lookup as the views, so the tests compare keys in effect and
// hold in whatever language is loaded.
std::string L(const std::string& key) {
    return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
}

class LevelPopupViewsTest : public ::testing::Test {
  protected:
    // Pass false when the view needs its references before it is enabled. The caller then fills
    // the fields and activates the object itself.
    template <class T>
    T* NewView(bool active = true) {
        return v.NewView<T>(active);
    }
    engine::Text* NewText(const std::string& text = "") {
        auto* t = GameObject::CreateUI("Text")->AddComponent<engine::Text>();
        t->SetText(text);
        return t;
    }
    // The tests compare sprites by pointer, so an expected icon must be the same loaded asset that
    // was handed to the view.
    engine::Sprite* Icon(const char* asset) {
        return engine::AssetLibrary::Instance().Load<engine::Sprite>(asset);
    }

    test::ViewRig v;
};

TEST_F(LevelPopupViewsTest, TheQuitAndPreWinScreensOpenWiredAndThePreWinLastsItsState) {
    auto manager = v.manager;
    GameObject* quitWindow = v.Open(level_popups::kLevelQuit);
    ASSERT_NE(quitWindow, nullptr);
    auto* quit = quitWindow->GetComponentInChildren<LevelQuitPopupUI>();
    ASSERT_NE(quit, nullptr);
    // Nothing in this test grants unlimited lives, so the popup must open with its normal text and
    // icon.
    EXPECT_EQ(quit->descriptionText->text(), L(LevelQuitPopupUI::kNormalText));
    EXPECT_EQ(quit->lifeImage->sprite(), quit->normalLifeIcon.Get());
    GameObject* preWinWindow = v.Open(level_popups::kPreGameWin);
    ASSERT_NE(preWinWindow, nullptr);
    auto* preWin = preWinWindow->GetComponentInChildren<PreWinScreenUI>();
    ASSERT_NE(preWin, nullptr);
    EXPECT_FLOAT_EQ(preWin->GetAnimLength(), 1.5f);
    EXPECT_EQ(v.rig.log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(v.rig.log.Count(engine::LogType::Exception), 0);
    manager->CloseAllPopups();
    v.rig.Settle();
}

TEST_F(LevelPopupViewsTest, GoalSlotsTakeTheGoalOfTheirPlaceAndASlotBeyondKeepsItsTemplate) {
    auto* iconA = Icon("ui/atlases/Icon_Coin");
    auto* iconB = Icon("ui/atlases/Icon_Life");
    auto* iconC = Icon("ui/atlases/Icon_Star");
    v.goals->goals = {{12, engine::Ref<engine::Sprite>(iconA)},
                      {3, engine::Ref<engine::Sprite>(iconB)},
                      {40, engine::Ref<engine::Sprite>(iconC)}};
    auto* parent = GameObject::CreateUI("Goals");
    std::vector<MissionObjectUILevelPlay*> slots;
    for (int i = 0; i < 4; ++i) {
        // Each slot stays inactive until it has its parent and its references. A slot finds its
        // goal by its place among its siblings when it is enabled, so activating it earlier would
        // give it the wrong place or no image to fill.
        auto* go = GameObject::CreateUI("Slot");
        go->SetActive(false);
        go->transform()->SetParent(parent->transform(), false);
        auto* image = GameObject::CreateUI("Icon")->AddComponent<engine::Image>();
        auto* count = NewText("template");
        slots.push_back(v.container->InstantiateComponent<MissionObjectUILevelPlay>(*go));
        slots.back()->missionImage = engine::Ref<engine::Image>(image);
        slots.back()->targetCountText = engine::Ref<engine::Text>(count);
    }
    // Clearing the log here makes the count of one error below belong to the activation of the
    // slots alone.
    v.rig.log.Clear();
    // There are four slots for three goals. Slots 0 to 2 take 12, 3 and 40 in that order, while
    // index 3 has no goal: it keeps the "template" text, gets no sprite and logs the single error.
    for (auto* slot : slots) slot->gameObject()->SetActive(true);
    EXPECT_EQ(slots[0]->missionImage->sprite(), iconA);
    EXPECT_EQ(slots[0]->targetCountText->text(), "12");
    EXPECT_EQ(slots[1]->missionImage->sprite(), iconB);
    EXPECT_EQ(slots[1]->targetCountText->text(), "3");
    EXPECT_EQ(slots[2]->targetCountText->text(), "40");
    EXPECT_EQ(slots[3]->missionImage->sprite(), nullptr);
    EXPECT_EQ(slots[3]->targetCountText->text(), "template");
    EXPECT_EQ(v.rig.log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(v.rig.log.ContainsExact(MissionObjectUIBase::kSlotBeyondGoals));

    // The retry slot shows the icon only.
    auto* go = GameObject::CreateUI("RetrySlot");
    go->SetActive(false);
    go->transform()->SetParent(parent->transform(), false);
    // The new object would be the fifth child, at index 4 and beyond the goals. Moving it to index
    // 1 gives it the second goal, hence iconB. No count text is assigned, as this kind of slot has
    // to work without one.
    go->transform()->SetSiblingIndex(1);
    auto* retry = v.container->InstantiateComponent<MissionObjectUIRetryLevel>(*go);
    retry->missionImage =
        engine::Ref<engine::Image>(GameObject::CreateUI("Icon")->AddComponent<engine::Image>());
    go->SetActive(true);
    EXPECT_EQ(retry->missionImage->sprite(), iconB);
}

TEST_F(LevelPopupViewsTest, TheLevelPlayHeaderNamesTheLevelAndEveryOpeningClearsTheChoice) {
    v.core->SetCurrentLevel(27);
    // A new view is opened in each round while the choice object stays the same, so its counter
    // must read 1 and then 2. A reset done only once would fail in the second round.
    for (int opening = 1; opening <= 2; ++opening) {
        auto* view = NewView<LevelPlayPopupUI>(false);
        auto* go = view->gameObject();
        view->popupHeaderText = engine::Ref<engine::Text>(NewText());
        go->SetActive(true);
        EXPECT_EQ(view->popupHeaderText->text(), Format(L(LevelPlayPopupUI::kHeaderKey), 27));
        EXPECT_EQ(v.choice->resets, opening);
    }
}

TEST_F(LevelPopupViewsTest, TheGameLiteFieldTakesOnlyLevelsFromOne) {
    struct Case {
        const char* typed;
        int expected;
    };
    // Spaces around a number are accepted, so " 7 " gives 7. Zero, negative numbers, letters, an
    // empty field and "4.5" are refused, and so is 99999999999, which does not fit a 32-bit int. A
    // refused entry leaves the current level at 30.
    for (const Case c :
         {Case{"12", 12}, Case{" 7 ", 7}, Case{"1", 1}, Case{"0", 30}, Case{"-3", 30},
          Case{"abc", 30}, Case{"", 30}, Case{"4.5", 30}, Case{"99999999999", 30}}) {
        SCOPED_TRACE(c.typed);
        // The level is set again in each round, because an accepted entry such as 12 has changed
        // it and a refused one must be seen to keep 30.
        v.core->SetCurrentLevel(30);
        auto* view = NewView<GameLiteLevelPlayPopupUI>(false);
        auto* go = view->gameObject();
        auto* fieldObject = GameObject::CreateUI("Field");
        auto* field = fieldObject->AddComponent<engine::InputField>();
        auto* play = GameObject::CreateUI("Play")->AddComponent<engine::Button>();
        view->levelInputField = engine::Ref<engine::InputField>(field);
        view->levelPlayButton = engine::Ref<engine::Button>(play);
        go->SetActive(true);
        // On opening, the field is filled with the level before the current one, so 30 gives "29".
        // The typed text is set only afterwards, since the opening would overwrite it.
        EXPECT_EQ(field->text(), "29");
        field->SetText(c.typed);
        play->Press();
        EXPECT_EQ(v.core->CurrentLevel(), c.expected);
    }
}

TEST_F(LevelPopupViewsTest, TheQuitPopupShowsUnlimitedLivesOnlyWhileTheirEndLiesAhead) {
    struct Case {
        const char* name;
        bool unlimited;
        std::int64_t endFromNow;
        bool shows;
    };
    auto* normal = Icon("ui/atlases/Icon_Life");
    auto* unlimited = Icon("ui/atlases/Icon_Star");
    // The limit is strict: an end 60 seconds ahead shows unlimited lives, an end equal to the
    // current time does not. The fourth case has the same future end but lacks the flag, so the
    // time alone is not enough.
    for (const Case c : {Case{"running", true, 60, true}, Case{"ends exactly now", true, 0, false},
                         Case{"ended", true, -5, false}, Case{"not unlimited", false, 60, false},
                         Case{"missing", false, 0, false}}) {
        SCOPED_TRACE(c.name);
        v.player->ConsumableData() = ConsumableData{};
        // The "missing" case leaves the player's data empty, so the view must cope with finding no
        // such item at all.
        if (std::string(c.name) != "missing") {
            // For this item the amount holds the moment at which it ends, not a duration, so it is
            // built from the rig's clock. With a fixed clock the case that ends exactly now is
            // repeatable.
            ConsumableItem item(ConsumableNames::UnlimitedEnergy, v.clock->now + c.endFromNow);
            item.SetIsUnlimited(c.unlimited);
            v.player->ConsumableData() = ConsumableData{item};
        }
        auto* view = NewView<LevelQuitPopupUI>(false);
        auto* go = view->gameObject();
        view->lifeImage =
            engine::Ref<engine::Image>(GameObject::CreateUI("Life")->AddComponent<engine::Image>());
        view->descriptionText = engine::Ref<engine::Text>(NewText());
        view->normalLifeIcon = engine::Ref<engine::Sprite>(normal);
        view->unlimitedLifeIcon = engine::Ref<engine::Sprite>(unlimited);
        go->SetActive(true);
        EXPECT_EQ(view->lifeImage->sprite(), c.shows ? unlimited : normal);
        EXPECT_EQ(view->descriptionText->text(),
                  L(c.shows ? LevelQuitPopupUI::kUnlimitedText : LevelQuitPopupUI::kNormalText));
    }
}

TEST_F(LevelPopupViewsTest, TheUpdatePopupReadsEachKeyOnlyWhenPresent) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> ints;
        std::vector<std::pair<std::string, bool>> bools;
        bool appUpdate;
        bool closeShown;
    };
    // The two keys act independently. Only the value 2 selects the app update texts; 1 or a
    // missing key gives the new levels texts. ForceUpdate hides the close button when it is true,
    // even if the other key is absent, and a missing or false value leaves the button shown.
    const std::vector<Case> cases = {
        {"no keys", {}, {}, false, true},
        {"new levels", {{"IsUpdateAvailable", 1}}, {}, false, true},
        {"app update", {{"IsUpdateAvailable", 2}}, {}, true, true},
        {"forced app update", {{"IsUpdateAvailable", 2}}, {{"ForceUpdate", true}}, true, false},
        {"forced new levels", {{"IsUpdateAvailable", 1}}, {{"ForceUpdate", true}}, false, false},
        {"not forced", {{"IsUpdateAvailable", 2}}, {{"ForceUpdate", false}}, true, true},
        {"only forced", {}, {{"ForceUpdate", true}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both maps are replaced as a whole, so a key from the previous case is really absent in
        // the next one and not merely set to a default.
        v.remote->ints = {c.ints.begin(), c.ints.end()};
        v.remote->bools = {c.bools.begin(), c.bools.end()};
        // This view is created active, unlike most others here. Its references can still be filled
        // in afterwards because it reads them in the first frame, which is run below.
        auto* view = NewView<UpdatePopupUI>();
        view->headerText = engine::Ref<engine::Text>(NewText());
        view->updateContentText = engine::Ref<engine::Text>(NewText());
        auto* close = GameObject::CreateUI("Close");
        view->closeButton = engine::Ref<GameObject>(close);
        v.rig.log.Clear();
        v.rig.world.RunFrame();
        EXPECT_EQ(close->activeSelf(), c.closeShown);
        EXPECT_EQ(view->headerText->text(),
                  L(c.appUpdate ? "Title_Popup_Update" : "Title_Popup_Update_NewLevels"));
        EXPECT_EQ(
            view->updateContentText->text(),
            L(c.appUpdate ? "Description_Popup_Update" : "Description_Popup_Update_NewLevels"));
        EXPECT_TRUE(v.rig.log.ContainsExact("Update Popup Created"));
    }
}

// The test follows two timers through a pause: the text appears after 1 second and the popup
// closes after 4. Its second half is timed so that resumed timers would give a different result
// from restarted ones.
TEST_F(LevelPopupViewsTest, TheTutorialTimersRunOnTheViewAndRestartWhenItIsShownAgain) {
    auto manager = v.manager;
    manager->OpenPopup(level_popups::kTutorial);
    v.rig.Settle();
    Popup* popup = manager->GetPopupWithGiveName(level_popups::kTutorial);
    ASSERT_TRUE(popup && popup->ObjectInScene.Get());
    GameObject* window = popup->ObjectInScene.Get();
    // The window is hidden before the view is added, so the timers cannot start until the
    // references and the two durations have been set.
    window->SetActive(false);
    auto* view = v.container->InstantiateComponent<TutorialScreenUI>(*window);
    auto* text = GameObject::CreateUI("TapToContinue");
    text->SetActive(false);
    auto* close = GameObject::CreateUI("Close")->AddComponent<engine::Button>();
    view->tapToContinueText = engine::Ref<GameObject>(text);
    view->closeButton = engine::Ref<engine::Button>(close);
    view->textDelayDuration = 1.0f;
    view->waitDuration = 4.0f;
    window->SetActive(true);

    EXPECT_FALSE(close->interactable());
    v.rig.world.RunSeconds(1.5);
    EXPECT_TRUE(text->activeSelf());
    EXPECT_FALSE(close->interactable());
    // Hidden half-way (as under a popup above it): the timers stop and start again.
    window->SetActive(false);
    // Five seconds are longer than the whole wait, so a timer that kept running while hidden would
    // have closed the popup by now. The window must still be the same object.
    v.rig.world.RunSeconds(5.0);
    EXPECT_EQ(manager->GetPopupWithGiveName(level_popups::kTutorial)->ObjectInScene.Get(), window);
    window->SetActive(true);
    EXPECT_FALSE(close->interactable());
    // Resumed timers would stand at 1.5 + 2.75 = 4.25 seconds here and the popup would be closed
    // already. Restarted ones stand at 2.75, so the button can be pressed but the popup is still
    // open.
    v.rig.world.RunSeconds(2.75);
    EXPECT_TRUE(close->interactable());
    EXPECT_FALSE(manager->PopupStack().empty());
    // This brings the time since the second showing to 4.25 seconds, just past the 4 second wait,
    // so the popup must now close by itself.
    v.rig.world.RunSeconds(1.5);
    v.rig.Settle();
    EXPECT_TRUE(manager->PopupStack().empty());
}

TEST_F(LevelPopupViewsTest, TheNextButtonShowsItsTextOnlyInEnglish) {
    struct Case {
        const char* locale;
        bool english;
    };
    const char* saved = std::getenv("LC_ALL");
    // The value is copied before the loop, because setenv may invalidate the memory that getenv
    // returned. After that, the saved pointer is only tested for null, which tells an unset
    // variable from an empty one.
    const std::string previous = saved ? saved : "";
    for (const Case c :
         {Case{"en_US.UTF-8", true}, Case{"tr_TR.UTF-8", false}, Case{"de_DE", false}}) {
        SCOPED_TRACE(c.locale);
        // The locale is changed before the view is created, so the view cannot pick up the
        // language of the previous case.
        setenv("LC_ALL", c.locale, 1);
        auto* view = NewView<GameWinNextButtonLocalizationUI>();
        auto* label = NewText("Next");
        auto* image = GameObject::CreateUI("Arrow")->AddComponent<engine::Image>();
        view->buttonText = engine::Ref<engine::Text>(label);
        view->nextImage = engine::Ref<engine::Image>(image);
        v.rig.world.RunFrame();
        // Exactly one of the two is visible in each case: the label in English, the arrow image in
        // other languages. "de_DE" also covers a locale name without an encoding suffix.
        EXPECT_EQ(label->gameObject()->activeSelf(), c.english);
        EXPECT_EQ(image->gameObject()->activeSelf(), !c.english);
    }
    // The variable belongs to the whole process, so it is restored for later tests, and removed
    // again if it was not set before.
    if (saved)
        setenv("LC_ALL", previous.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(LevelPopupViewsTest, TheMapLevelButtonShowsTheCurrentLevelEachTimeItIsEnabled) {
    v.core->SetCurrentLevel(8);
    auto* view = NewView<MapLevelButtonUI>(false);
    auto* go = view->gameObject();
    view->_levelText = engine::Ref<engine::Text>(NewText());
    go->SetActive(true);
    EXPECT_EQ(view->_levelText->text(), "8");
    v.core->SetCurrentLevel(9);
    // Turning the object off and on is what enables the view a second time. The text must then
    // show 9 and not the 8 left from the first time.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(view->_levelText->text(), "9");
}

}  // namespace
}  // namespace pev
