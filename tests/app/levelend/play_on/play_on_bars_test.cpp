/*
 * Drives a play-on bar through its pages and checks what a press of the close button does: turn a
 * page, swap the rewarded group for the coin group, or decline. The fixture subscribes to the fail
 * and success signals, builds a bar with the pages a test describes and lets frames run until the
 * first turn has ended. Presses go through the button's click event, and frames must run after a
 * press for its turn to finish. Sounds are captured by a recording audio controller, while the
 * loss counter, free play-on flag and banner views live in project-wide models that tests set
 * before opening a bar.
 */
#include "levelend/play_on/play_on_bar_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ticks/lose/lose_fixture.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/player_data/consumable_names.h"
#include "levelend/play_on/play_on_banner_state.h"
#include "levelend/play_on/play_on_bar_items.h"
#include "levelend/play_on/play_on_continue_button.h"
#include "levelend/play_on/play_on_price_provider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "startup/signals/match3d_signals.h"
#include "ui/audio/null_audio_controller.h"

namespace pev {
namespace {

// Overrides two calls of the null controller and keeps what they were asked to do. A shot is
// stored as dictionary, slash, sound, for example "PlayOnSounds/PlayOnFail", and Count compares
// that whole string.
class RecordingAudio : public NullAudioController {
  public:
    std::vector<std::string> shots;
    int stops = 0;
    void PlayOneShot(const std::string& dictionary, const std::string& sound) override {
        shots.push_back(dictionary + "/" + sound);
    }
    void StopGameSceneSounds() override { ++stops; }
    int Count(const std::string& shot) const {
        int n = 0;
        for (const auto& s : shots) n += s == shot ? 1 : 0;
        return n;
    }
};

// CurrentEntry returns a pointer to the member, so a test changes the settings by writing to
// entry, and the pointer holds as long as this object lives.
struct FixedSettings : IRewardedAdsRemoteConfigManager {
    RewardedAdsWithDeeplink entry;
    const RewardedAdsWithDeeplink* CurrentEntry() const override { return &entry; }
};

struct PageSpec {
    bool canOpen = true;
    // Pages wait hidden in data until the bar shows them.
    bool active = false;
};

// A play-on bar built in code on level 1 of the composed level scene.
class PlayOnBarTest : public losetest::LoseTicksFixture {
  protected:
    // Sets the starting state for the tests: the free play-on is taken and the loss counter is 1.
    // A test that needs another state overwrites it before it opens the bar.
    void SetUp() override {
        Start();
        auto bus = Scene().Resolve<di::SignalBus>();
        // The callbacks write to fails and heard. Both are declared before watch_, so they are
        // destroyed after it.
        watch_ +=
            bus->Subscribe<PevSignalPlayOnFail>([this](const PevSignalPlayOnFail&) { ++fails; });
        watch_ += bus->Subscribe<PevSignalPlayOnSuccessOutOfMoves>(
            [this](const PevSignalPlayOnSuccessOutOfMoves& s) {
                heard.push_back("space " + std::to_string(s.withSpace));
            });
        watch_ += bus->Subscribe<PevSignalPlayOnSuccessTimeout>(
            [this](const PevSignalPlayOnSuccessTimeout& s) {
                heard.push_back("time " + std::to_string(s.withTime));
            });
        Common()->SetHasPlayerGetFreePlayOn(true);
        Common()->SetGameFailCount(1);
    }
    std::shared_ptr<PlayOnCommonDataModel> Common() {
        return Project().Resolve<PlayOnCommonDataModel>();
    }
    std::shared_ptr<BannersDataModel> Banner() { return Project().Resolve<BannersDataModel>(); }

    engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        auto* child = engine::GameObject::Create(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }

    // Opens a bar with the given pages (in hierarchy order) and lets its first turn end.
    PlayOnOutOfSpaceBarUI* Open(const std::vector<PageSpec>& specs) {
        // Building happens under an inactive root. The bar wakes when the root is activated near
        // the end, and by then its pages exist and its fields are set.
        root = engine::GameObject::Create("Bar");
        root->SetActive(false);
        pages.clear();
        // The bar is not handed a list of pages. They are created under one parent in the order of
        // the specs, and pages keeps the same order for the checks.
        auto* pageParent = Child(root, "Pages");
        for (const PageSpec& spec : specs) {
            auto* page = Child(pageParent, "Page")->AddComponent<PlayOnItemMoveAndTime>();
            page->canOpen = spec.canOpen;
            page->gameObject()->SetActive(spec.active);
            pages.push_back(page);
        }
        close = Child(root, "CloseButton")->AddComponent<engine::Button>();
        standard = Child(root, "Standard");
        rewardedGroup = Child(root, "Rewarded");
        // Arguments given here are used for the injection. The manager is passed just when a test
        // has set one; otherwise the scene supplies its own.
        auto* bar = manager ? Scene().InstantiateComponent<PlayOnOutOfSpaceBarUI>(
                                  *root, std::shared_ptr<AudioController>(audio), manager)
                            : Scene().InstantiateComponent<PlayOnOutOfSpaceBarUI>(
                                  *root, std::shared_ptr<AudioController>(audio));
        bar->closeButton = close;
        bar->standardPlayOnGroup = standard;
        bar->rewardedPlayOnGroup = rewardedGroup;
        bar->_audioSoundNameFirst = "OpenOutOfSpace";
        root->SetActive(true);
        // Three frames are enough for the opening turn to end. A press before that would meet a
        // running turn.
        world->RunFrames(3);
        return bar;
    }
    void Press() { close->onClick.Invoke(); }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (auto* page : pages) shown.push_back(page->gameObject()->activeSelf());
        return shown;
    }

    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    // Null unless a test sets it before Open. It is held by the fixture, so it can outlive a bar.
    std::shared_ptr<PlayOnRewardedManagerVared3AOutOfSpace> manager;
    engine::GameObject* root = nullptr;
    engine::Button* close = nullptr;
    engine::GameObject* standard = nullptr;
    engine::GameObject* rewardedGroup = nullptr;
    std::vector<PlayOnItemMoveAndTime*> pages;
    int fails = 0;
    std::vector<std::string> heard;

  private:
    SubscriptionBag watch_;
};

// With n openable pages the bar takes n presses to decline: n - 1 turns and then the decline. In
// the third case pages 1 and 3 (from zero) can open, so the first press goes from 1 to 3 and the
// second declines. Page 0 cannot open but was active in data, hence {true, true, false, false} at
// the start.
TEST_F(PlayOnBarTest, PagesTurnOnePerPressAndTheLastPressDeclines) {
    struct Case {
        const char* name;
        std::vector<PageSpec> pages;
        int pressesToDecline;
        std::vector<bool> shownAtOpen;
    };
    const Case cases[] = {
        {"three pages", {{}, {}, {}}, 3, {true, false, false}},
        {"one page", {{}}, 1, {true}},
        {"closed pages skipped, active or not",
         {{false, true}, {}, {false, false}, {}},
         2,
         {true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The subscription keeps adding to fails over the whole test, so it is reset for each bar.
        fails = 0;
        auto* bar = Open(c.pages);
        // A closed page stays as it was; only openable pages are turned.
        EXPECT_EQ(Shown(), c.shownAtOpen);
        // The controller counts openable pages, not the pages in the hierarchy: 2 of 4 in the
        // third case.
        EXPECT_EQ(
            bar->ItemController()->Count(),
            static_cast<std::size_t>(std::count_if(c.pages.begin(), c.pages.end(),
                                                   [](const PageSpec& p) { return p.canOpen; })));
        for (int press = 1; press <= c.pressesToDecline; ++press) {
            // Checked before each press, so a decline that comes too early is reported with the
            // press that follows it.
            EXPECT_EQ(fails, 0) << "press " << press;
            Press();
            // These frames let the turn end. Without them the next press would finish the running
            // turn instead of starting a new one, and the count of presses would no longer fit.
            world->RunFrames(4);
        }
        EXPECT_EQ(fails, 1);
        // The last openable page is shown again when the bar declines.
        int lastOpen = -1;
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            if (c.pages[i].canOpen) lastOpen = static_cast<int>(i);
        }
        EXPECT_TRUE(pages[lastOpen]->gameObject()->activeSelf());
        // The old bar is destroyed and a frame is run, so that it is gone before the next case
        // opens another.
        engine::Object::Destroy(root);
        world->RunFrame();
    }
}

TEST_F(PlayOnBarTest, OpeningStopsTheGameSoundsAndPlaysTheOpeningAndFailSounds) {
    Open({{}, {}});
    // Opening has already run its first turn by now, so the fail sound has been played once
    // although nothing was pressed. The press below starts a second turn and brings the count to
    // 2.
    EXPECT_EQ(audio->stops, 1);
    EXPECT_EQ(audio->Count("PlayOnSounds/OpenOutOfSpace"), 1);
    EXPECT_EQ(audio->Count("PlayOnSounds/PlayOnFail"), 1);  // the first turn
    Press();
    world->RunFrames(4);
    EXPECT_EQ(audio->Count("PlayOnSounds/PlayOnFail"), 2);
}

TEST_F(PlayOnBarTest, TwoPressesInOneFrameFinishTheFirstTurnAtOnce) {
    Open({{}, {}, {}});
    Press();
    // Right after the press the turn may be at any point, but the old and the new page must not be
    // visible together.
    EXPECT_FALSE(pages[0]->gameObject()->activeSelf() && pages[1]->gameObject()->activeSelf());
    Press();  // same frame: page 1 is hidden and page 2 shown at once
    EXPECT_FALSE(pages[0]->gameObject()->activeSelf());
    EXPECT_TRUE(pages[1]->gameObject()->activeSelf());
    world->RunFrames(4);
    // Two presses have moved the bar by one page, since the second was spent on ending the running
    // turn. Three pages therefore take four presses here: two for the first turn, one for the
    // second and one to decline.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(fails, 0);
    Press();
    world->RunFrames(4);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    Press();
    world->RunFrames(4);
    EXPECT_EQ(fails, 1);
}

TEST_F(PlayOnBarTest, ACounterOfZeroWarnsAndStillDeclines) {
    // A stored counter of 0 must not block the bar. Its single page still shows and one press
    // still declines, as with counter 1.
    Common()->SetGameFailCount(0);
    Open({{}});
    EXPECT_TRUE(pages[0]->gameObject()->activeSelf());
    Press();
    world->RunFrames(4);
    EXPECT_EQ(fails, 1);
}

TEST_F(PlayOnBarTest, TheFreePlayOnHidesTheCloseButtonAndPlaysNoFailSound) {
    // This overwrites the state from SetUp: the free play-on is still to be taken at the first
    // loss.
    Common()->SetHasPlayerGetFreePlayOn(false);
    Common()->SetGameFailCount(1);
    auto* section = engine::GameObject::Create("FreeSection")
                        ->AddComponent<PlayOnOutOfSpaceFreeCoinSectionController>();
    auto* speech = engine::GameObject::Create("Speech");
    // The speech object starts inactive, so finding it active later shows that opening the bar
    // turned it on through the section.
    speech->SetActive(false);
    section->freePlayOnSection1 = speech;
    root = nullptr;
    // The section is set on the bar before it wakes.
    auto* bar = [&] {
        // Open is not used because it activates the root before a caller can set the section. This
        // builds a smaller bar, with one page and without the two play-on groups.
        root = engine::GameObject::Create("Bar");
        root->SetActive(false);
        auto* page = Child(root, "Page")->AddComponent<PlayOnItemMoveAndTime>();
        pages = {page};
        close = Child(root, "CloseButton")->AddComponent<engine::Button>();
        auto* b = Scene().InstantiateComponent<PlayOnOutOfSpaceBarUI>(
            *root, std::shared_ptr<AudioController>(audio));
        b->closeButton = close;
        b->_playOnFreeCoinSectionBaseController = section;
        root->SetActive(true);
        return b;
    }();
    world->RunFrames(3);
    EXPECT_FALSE(close->gameObject()->activeSelf());
    EXPECT_TRUE(speech->activeSelf());
    EXPECT_EQ(audio->Count("PlayOnSounds/PlayOnFail"), 0);
    // Declining is impossible; a forced decline is not counted for the banner either.
    bar->ControlAndSetNumberOfView();
    // The direct call stands in for a decline that the hidden button cannot give, and the view
    // count stays at 0.
    EXPECT_EQ(Banner()->NumberOfViews(), 0);
}

// A decline adds a view while the banner is not bought and has fewer than two views: 0 becomes 1,
// 1 becomes 2, and 2 stays 2. A bought banner stays at 0.
TEST_F(PlayOnBarTest, DecliningCountsOneBannerViewUnlessBoughtOrShownEnough) {
    struct Case {
        const char* name;
        bool bought;
        int views;
        int viewsAfter;
    };
    const Case cases[] = {
        {"not bought, never shown", false, 0, 1},
        {"not bought, shown once", false, 1, 2},
        {"not bought, shown twice", false, 2, 2},
        {"bought", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Banner()->SetIsBought(c.bought);
        Banner()->SetNumberOfViews(c.views);
        // One page is enough, since the first press on such a bar already declines.
        Open({{}});
        Press();
        world->RunFrames(4);
        EXPECT_EQ(Banner()->NumberOfViews(), c.viewsAfter);
        engine::Object::Destroy(root);
        world->RunFrame();
    }
}

TEST_F(PlayOnBarTest, TheRewardedGroupGivesWayToTheCoinGroup) {
    auto settings = std::make_shared<FixedSettings>();
    settings->entry.PlayOnRewardedActive = true;
    // The manager is created with the fixed settings and stored in the fixture, so that Open hands
    // this one to both bars below.
    manager = Scene().Instantiate<PlayOnRewardedManagerVared3AOutOfSpace>(
        std::string("PlayOn_Step1"), std::string("PlayOn_Step2"),
        std::shared_ptr<IRewardedAdsRemoteConfigManager>(settings));
    // Confirms the premise of the test. If the manager refused, the bar would have no reason to
    // show the rewarded group and the checks below would mislead.
    ASSERT_TRUE(manager->CanShowRewarded());
    Open({{}, {}});
    EXPECT_TRUE(rewardedGroup->activeSelf());
    EXPECT_FALSE(standard->activeSelf());

    // The first press shows the coin group and turns the page as well.
    Press();
    world->RunFrames(4);
    EXPECT_TRUE(standard->activeSelf());
    EXPECT_FALSE(rewardedGroup->activeSelf());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true}));
    // The bar goes but the manager stays, so the second bar opens with the same manager.
    engine::Object::Destroy(root);
    world->RunFrame();

    // A failed step-one ad brings back the coin group without a turn.
    Open({{}, {}});
    // The new bar starts on the rewarded group again, so the earlier swap to coins belonged to the
    // first bar.
    ASSERT_TRUE(rewardedGroup->activeSelf());
    manager->OnClaimFail();
    world->RunFrames(4);
    EXPECT_TRUE(standard->activeSelf());
    EXPECT_FALSE(rewardedGroup->activeSelf());
    // The first page is still shown and nothing was declined. The failure swaps the groups only,
    // unlike a press, which also turned the page.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
    EXPECT_EQ(fails, 0);

    // The manager outlives the bar: once the bar is gone its failure reaches nothing.
    engine::Object::Destroy(root);
    world->RunFrame();
    // There is no value to compare here. The check is that reporting the failure and running a
    // frame complete after the bar has been destroyed.
    manager->OnClaimFail();
    world->RunFrame();
}

}  // namespace
}  // namespace pev
