/*
 * Checks small UI components one at a time: timer, debug and reward texts, shared font size, size
 * limits, slider and fill bars, parallax, and rectangle measurements. The fixture supplies an
 * engine world and a dependency container, and a helper builds text objects of a fixed size.
 * References are set through a callback given to AddComponent, on an inactive object, or by hand
 * before the first use. Data changes are expected to show at once, whereas layout, tweens and
 * object destruction need the world to run frames before their results are checked.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/models/core_data_model.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/player_data/consumable_item.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/layout_element.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "startup/version/commit_hash_loader.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"
#include "ui/toolkit/bars/fill_bar_controller.h"
#include "ui/toolkit/bars/slider_controller.h"
#include "ui/toolkit/layout/content_size_fitter_ex.h"
#include "ui/toolkit/layout/layout_tools.h"
#include "ui/toolkit/texts/gameplay_reach_texts.h"
#include "ui/toolkit/texts/test_user_debug_texts.h"
#include "ui/toolkit/texts/timer_text_controller.h"
#include "ui/toolkit/texts/tmp_text_group.h"

namespace pev {
namespace {

using engine::GameObject;
using engine::Vector3;

class BarsTextsLayoutTest : public ::testing::Test {
  protected:
    // This body runs before the members are destroyed, so the container is disposed of while the
    // world and its objects still exist.
    ~BarsTextsLayoutTest() override { container->Dispose(); }

    // The fixed 200 x 50 rectangle and the wide font range of 1 to 100 give each text the same
    // room, so automatic sizing depends on the string alone.
    engine::Text* TextNode(const std::string& name, const std::string& value) {
        auto* text = GameObject::CreateUI(name)->AddComponent<engine::Text>();
        text->rectTransform()->SetSizeDelta({200, 50});
        text->SetFontSizeMin(1);
        text->SetFontSizeMax(100);
        text->SetText(value);
        return text;
    }

    test::EngineWorld world;
    std::shared_ptr<di::Container> container = di::Container::Create();
};

TEST_F(BarsTextsLayoutTest, TheTimerTextShowsHoursMinutesAndSecondsWithoutTheDays) {
    auto* text = TextNode("Timer", "");
    auto* timer = text->gameObject()->AddComponent<TimerTextController>(
        [&](TimerTextController& t) { t.timerText = engine::Ref<engine::Text>(text); });
    // The value is 1 day, 2 hours, 3 minutes and 4 seconds. The day is dropped and not carried
    // into the hours, so the text starts with 02 and not 26.
    timer->UpdateTimer(TimeSpan(1, 2, 3, 4));
    EXPECT_EQ(text->text(), "02:03:04");
}

TEST_F(BarsTextsLayoutTest, DebugTextsShowOnlyForTestUsersAndFollowTheFlagAtOnce) {
    test::TempFolder resources;
    // Sixteen digits and a line break go in. The text must show the first eight digits,
    // "01234567".
    File::WriteAllText(resources.Path() + "/" + CommitHashLoader::kResourceName,
                       "0123456789abcdef\n");
    auto loader = std::make_shared<CommitHashLoader>(resources.Path());
    auto core = std::make_shared<CoreDataModel>();
    core->SetCurrentLevel(57);
    container->Bind<CommitHashLoader>().FromInstance(loader);
    container->Bind<CoreDataModel>().FromInstance(core);

    auto* hashText = TextNode("Hash", "");
    auto* hash = container->InstantiateComponent<CommitHashText>(*hashText->gameObject());
    // The reference is set after the component was made on an active object, so the first update
    // is requested by hand on the next line.
    hash->tmpText = engine::Ref<engine::Text>(hashText);
    hash->UpdateComponent(*core);
    auto* levelText = TextNode("Level", "");
    GameObject* levelGo = levelText->gameObject();
    // The object stays inactive until its text reference is set, so activation finds the component
    // fully wired and no manual update is needed.
    levelGo->SetActive(false);
    container->InstantiateComponent<CurrentLevelDebugText>(*levelGo)->tmpText =
        engine::Ref<engine::Text>(levelText);
    levelGo->SetActive(true);
    EXPECT_FALSE(hashText->enabled());

    // No frame runs between this change and the checks, so both texts must react inside the
    // setter.
    core->SetIsTestUser(true);
    EXPECT_TRUE(hashText->enabled());
    EXPECT_EQ(hashText->text(), "01234567");
    EXPECT_TRUE(levelText->enabled());
    EXPECT_EQ(levelText->text(), "Level 57");

    // A change that leaves the flag alone does not redraw.
    core->SetCurrentLevel(58);
    // Still the old level: 58 was stored in the model, but it is the test-user flag that triggers
    // a redraw.
    EXPECT_EQ(levelText->text(), "Level 57");
    core->SetIsTestUser(false);
    EXPECT_FALSE(hashText->enabled());
    EXPECT_FALSE(levelText->enabled());
}

TEST_F(BarsTextsLayoutTest, ReachTextsFollowTheirItemAndShowZeroWithoutIt) {
    using Carrier = DataCarrier<std::shared_ptr<ConsumableData>>;
    auto carrier = std::make_shared<Carrier>();
    carrier->SetData(std::make_shared<ConsumableData>(ConsumableData{{"VirtualCurrency", 40}}));
    // Bound under its identifier before the texts are made, because they receive the carrier on
    // creation.
    container->Bind<Carrier>().WithId(DataCarrierIds::GameWinRewardsId).FromInstance(carrier);

    auto* coinText = TextNode("Coins", "");
    container->InstantiateComponent<GameplayReachCoinText>(*coinText->gameObject());
    auto* starText = TextNode("Stars", "");
    container->InstantiateComponent<GameplayReachStarText>(*starText->gameObject());
    EXPECT_EQ(coinText->text(), "40");
    // The data has no entry for stars, and a missing item shows as "0" and not as an empty text.
    EXPECT_EQ(starText->text(), "0");

    // The added amount joins the existing entry, 40 + 25 = 65, and the coin text follows without a
    // frame being run.
    carrier->Data->Add(ConsumableData{{"VirtualCurrency", 25}});
    EXPECT_EQ(coinText->text(), "65");
}

TEST_F(BarsTextsLayoutTest, TheTextGroupGivesEveryTextTheSizeOfTheLongest) {
    struct Case {
        std::vector<std::string> texts;
        // Index of the text whose automatic size the whole group must take. In the second case
        // both strings have six letters, and the first of them is used.
        int decider;
    };
    for (const Case& c : {Case{{"abcd", "abcdefgh", "ab"}, 1}, Case{{"abcdef", "ghijkl"}, 0}}) {
        std::vector<engine::Text*> texts;
        for (const std::string& s : c.texts) texts.push_back(TextNode("T", s));
        // What automatic sizing gives the deciding text on its own.
        auto* alone = TextNode("Alone", c.texts[static_cast<std::size_t>(c.decider)]);
        // The expected size is measured on a separate text with the same string, so the test
        // contains no font-dependent number.
        alone->SetEnableAutoSizing(true);
        alone->ForceMeshUpdate(true);
        const float expected = alone->fontSize();

        auto* group = GameObject::CreateUI("Group")->AddComponent<TmpTextGroup>();
        for (auto* t : texts) group->AddTmpText(t);
        // Adding a text twice must not list it twice; the size check below would otherwise be off
        // by one.
        group->AddTmpText(texts[0]);
        ASSERT_EQ(group->tmpTexts.size(), texts.size());
        group->Resize();
        for (auto* t : texts) {
            EXPECT_FLOAT_EQ(t->fontSize(), expected);
            // Automatic sizing must end up off, or each text could pick its own size again and the
            // group would drift apart.
            EXPECT_FALSE(t->enableAutoSizing());
        }
    }
}

// Three rows of 5000 x 900 stacked vertically prefer 5000 x 2700. The fitter's initial limits cut
// that to 1920 x 1080, and wider limits let the full preferred size through.
TEST_F(BarsTextsLayoutTest, TheFitterKeepsItsRectangleWithinItsLimits) {
    GameObject* root = GameObject::CreateUI("Canvas");
    root->AddComponent<engine::Canvas>();
    GameObject* go = GameObject::CreateUI("Fitted", root->transform());
    go->AddComponent<engine::VerticalLayoutGroup>();
    auto* fitter = go->AddComponent<ContentSizeFitterEx>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) {
        auto* child = GameObject::CreateUI("Row", go->transform())->AddComponent<engine::Image>();
        child->rectTransform()->SetSizeDelta({5000, 900});
        GameObject* row = child->gameObject();
        row->AddComponent<engine::LayoutElement>()->SetPreferredWidth(5000);
        row->GetComponent<engine::LayoutElement>()->SetPreferredHeight(900);
    }
    // The new size is read after a frame, once the layout has been worked out.
    world.RunFrame();
    EXPECT_EQ(go->rectTransform()->sizeDelta(), (engine::Vector2{1920, 1080}));

    fitter->sizeMin = {0, 0};
    fitter->sizeMax = {100000, 100000};
    // The limits are plain fields, so assigning them notifies nobody. SetDirty requests the new
    // layout pass.
    fitter->SetDirty();
    world.RunFrame();
    EXPECT_EQ(go->rectTransform()->sizeDelta(), (engine::Vector2{5000, 2700}));
}

TEST_F(BarsTextsLayoutTest, TheSliderFillIsHiddenAtZeroAndShownForAnyPositiveValue) {
    GameObject* go = GameObject::CreateUI("Slider");
    auto* slider = go->AddComponent<engine::Slider>();
    GameObject* fill = GameObject::CreateUI("Fill", go->transform());
    fill->AddComponent<engine::Image>();
    slider->SetFillRect(fill->rectTransform());
    // The value is already zero when the controller is added, so it must hide the fill by itself,
    // without waiting for a value change.
    slider->SetValue(0.0f);
    go->AddComponent<SliderController>();
    EXPECT_FALSE(fill->activeSelf());
    // A value this close to zero guards against hiding the fill by rounding or by a threshold.
    slider->SetValue(0.01f);
    EXPECT_TRUE(fill->activeSelf());
    slider->SetValue(0.0f);
    EXPECT_FALSE(fill->activeSelf());
}

TEST_F(BarsTextsLayoutTest, TheFillBarTweensAndReportsTheEnd) {
    auto* image = GameObject::CreateUI("Bar")->AddComponent<engine::Image>();
    image->SetType(engine::Image::Type::Filled);
    auto* bar = image->gameObject()->AddComponent<FillBarController>(
        [&](FillBarController& b) { b.fillBar = engine::Ref<engine::Image>(image); });
    bar->SetFillBarAmount(0.25f);
    int changed = 0;
    auto sub = bar->FillBarAmountChanged().Subscribe([&] { ++changed; });
    // The first argument is an amount to add and not a target: 0.25 + 0.5 = 0.75. The 0.3 seconds
    // run below outlast the 0.2 given here.
    bar->ChangeFillBarAmount(0.5f, 0.2f);
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
    // One notification for the whole tween, not one for each frame. The subscription was made
    // after the starting amount was set, so that call is not part of the count.
    EXPECT_EQ(changed, 1);
}

TEST_F(BarsTextsLayoutTest, ParallaxFollowsTheScrollAndADestroyedOneLeavesOtherListeners) {
    GameObject* view = GameObject::CreateUI("Scroll");
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto make = [&](const char* name) {
        return GameObject::CreateUI(name)->AddComponent<ScrollRectParallaxEffect>(
            [&](ScrollRectParallaxEffect& p) {
                p._scrollRect = engine::Ref<engine::ScrollRect>(scroll);
                // The height is the negated product of speed and vertical scroll value: 100 * 1
                // gives -100, and 100 * 0.5 gives -50.
                p._scrollSpeed = 100.0f;
            });
    };
    auto* first = make("Back");
    auto* second = make("Far");
    int others = 0;
    auto sub = scroll->onValueChanged.Subscribe([&](engine::Vector2) { ++others; });
    scroll->onValueChanged.Invoke({0.0f, 1.0f});
    EXPECT_EQ(first->transform()->localPosition(), (Vector3{0, -100, 0}));

    engine::Object::Destroy(first->gameObject());
    // Destruction is deferred, so a frame has to pass before the next scroll event. That event
    // must then reach the second effect and the plain listener without the removed one.
    world.RunFrame();
    scroll->onValueChanged.Invoke({0.0f, 0.5f});
    EXPECT_EQ(second->transform()->localPosition(), (Vector3{0, -50, 0}));
    // The plain listener heard both events, so the destroyed effect removed no subscription but
    // its own.
    EXPECT_EQ(others, 2);
}

TEST_F(BarsTextsLayoutTest, BoundsDistanceAndTheHeightFixer) {
    GameObject* a = GameObject::CreateUI("A");
    a->rectTransform()->SetSizeDelta({100, 40});
    a->transform()->SetPosition({10, 20, 0});
    auto* finder = a->AddComponent<RectTransformBoundsFinder>([&](RectTransformBoundsFinder& f) {
        f._rect = engine::Ref<engine::RectTransform>(a->rectTransform());
    });
    const RectBounds bounds = finder->GetRectTransformBounds();
    EXPECT_EQ(bounds.center, (Vector3{10, 20, 0}));
    // Extents are half the size: 100 x 40 gives 50 x 20 around the centre.
    EXPECT_EQ(bounds.extents, (Vector3{50, 20, 0}));

    GameObject* b = GameObject::CreateUI("B");
    b->transform()->SetPosition({13, 24, 0});
    auto* distance = a->AddComponent<DistanceCalculator>([&](DistanceCalculator& d) {
        d.firstObject = engine::Ref<engine::RectTransform>(a->rectTransform());
        d.secondObject = engine::Ref<engine::RectTransform>(b->rectTransform());
    });
    // The positions differ by 3 and 4, which makes the distance 5.
    EXPECT_FLOAT_EQ(distance->CalculateDistance(), 5.0f);

    b->rectTransform()->SetSizeDelta({70, 300});
    GameObject* fixed = GameObject::CreateUI("Fixed");
    fixed->rectTransform()->SetSizeDelta({80, 10});
    fixed->AddComponent<GenericContentSizeFixer>([&](GenericContentSizeFixer& f) {
        f._targetContent = engine::Ref<engine::RectTransform>(b->rectTransform());
        f._offset = 25.0f;
    });
    // Adding the component changes nothing yet; the height is applied when a frame runs.
    EXPECT_EQ(fixed->rectTransform()->sizeDelta(), (engine::Vector2{80, 10}));
    world.RunFrame();
    // The target's height of 300 plus the offset of 25 gives 325. The width of 80 is the object's
    // own and is left alone.
    EXPECT_EQ(fixed->rectTransform()->sizeDelta(), (engine::Vector2{80, 325}));

    test::LogCapture log;
    // No target is assigned here, and the missing rectangle must lead to the log message once a
    // frame has run.
    GameObject::Create("Plain")->AddComponent<GenericContentSizeFixer>();
    world.RunFrame();
    EXPECT_TRUE(log.ContainsExact(GenericContentSizeFixer::kRectNotFound));
}

}  // namespace
}  // namespace pev
