/*
 * Drives the banner carousel through arrow presses and simulated time, and checks arrows, dots,
 * strip position and banner content. The fixture turns one banner and one dot into templates,
 * assembles a carousel from them on an inactive object and then wakes it. Tests that slide press
 * an arrow, run the world past the tween and read the index. Banner indices count from 0 while dot
 * page numbers count from 1, so banner 1 goes with dot 2.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ui/ui_types.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/audio/audio_controller.h"
#include "ui/buttons/banners/banner_contracts.h"
#include "ui/buttons/banners/scroll_view_banner.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {
namespace {

using engine::GameObject;

// One object answers both battle pass interfaces, so a test sets everything through two flags.
// OnChanged drops the handler and returns an empty subscription, so flipping a flag notifies
// nobody and the banner has to be asked again.
struct FakeBattlePass : IBattlePassState, IBattlePassOwnership {
    bool IsBattlePassActive() const override { return active; }
    bool IsOwned() const override { return owned; }
    bool IsBpBuyer() const override { return false; }
    Subscription OnChanged(OnChangeHandler) override { return {}; }
    bool active = true;
    bool owned = false;
};

struct FakeLife : IUnlimitedLifeState {
    bool HasUnlimitedLife() const override { return unlimited; }
    bool unlimited = false;
};

class ScrollViewBannerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterUiTypes();
        container->Build();
        // The Content child is what the tests reach with GetChild(0) to see whether a banner's
        // content is switched on, so it has to stay the first child.
        bannerTemplate = MakeTemplate("Banner", [](GameObject& root) {
            root.AddComponent<ScrollViewBannerElementIAPCampaignPlayOn>();
            GameObject::CreateUI("Content", root.transform());
        });
        dotTemplate = MakeTemplate("Dot", [](GameObject& root) {
            auto* dot = root.AddComponent<ScrollViewBannerPageNavigator>();
            dot->_buttonImage = root.AddComponent<engine::Image>();
        });
    }
    void TearDown() override { container->Dispose(); }

    // Captures a live object as a template and destroys the original, with a frame to let the
    // destruction finish.
    template <class F>
    std::unique_ptr<engine::ObjectTemplate> MakeTemplate(const std::string& name, F build) {
        auto* root = GameObject::CreateUI(name);
        build(*root);
        auto made = engine::ObjectTemplate::FromObject(*root);
        engine::Object::Destroy(root);
        world.RunFrame();
        return made;
    }

    template <class C = ScrollViewBannerGameController>
    C* Carousel(int banners, float wait = 1.0f) {
        auto* go = GameObject::CreateUI("Carousel");
        go->SetActive(false);  // wakes once its fields are set
        auto* carousel = container->InstantiateComponent<C>(*go);
        for (int i = 0; i < banners; ++i)
            carousel->_bannerElements.emplace_back(
                bannerTemplate->root()->GetComponent<ScrollViewBannerElement>());
        carousel->_bannerInstantiateParent =
            GameObject::CreateUI("Strip", go->transform())->transform();
        // The strip that holds the banners is also what scrolls, so its anchored x tells the
        // position: 0 at the first banner and 1060 less for each step right.
        carousel->_scrollRect = carousel->_bannerInstantiateParent->gameObject()->rectTransform();
        carousel->_pageNavigatorInstantiateParent =
            GameObject::CreateUI("Dots", go->transform())->transform();
        carousel->_pageNavigatorObject =
            dotTemplate->root()->GetComponent<ScrollViewBannerPageNavigator>();
        carousel->_leftNavigatorArrowButton =
            GameObject::CreateUI("Left", go->transform())->AddComponent<engine::Button>();
        carousel->_rightNavigatorArrowButton =
            GameObject::CreateUI("Right", go->transform())->AddComponent<engine::Button>();
        carousel->_waitDuration = wait;
        go->SetActive(true);
        world.RunFrame();
        return carousel;
    }
    static bool Shown(const engine::Ref<engine::Button>& arrow) {
        return arrow->gameObject()->activeSelf();
    }
    // Gathers the page numbers of all lit dots, so a result of {2} also proves that no second dot
    // is lit.
    static std::vector<int> Marked(const ScrollViewBannerController& carousel) {
        std::vector<int> marked;
        for (const auto& dot : carousel.PageNavigators())
            if (dot && dot->isActive) marked.push_back(dot->PageIndex);
        return marked;
    }
    void Slide(bool right, ScrollViewBannerController& carousel) {
        (right ? carousel._rightNavigatorArrowButton : carousel._leftNavigatorArrowButton)->Press();
        world.RunSeconds(0.6);
        world.RunFrame();  // the index follows a frame after the tween
    }

    // Declared first so it is destroyed last: the templates and the container go before the world
    // they were made in.
    test::EngineWorld world;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::unique_ptr<engine::ObjectTemplate> bannerTemplate;
    std::unique_ptr<engine::ObjectTemplate> dotTemplate;
};

// Asks each banner directly whether it may open, with no carousel involved. It uses its own
// container because the fixture's is already built, with nothing bound.
TEST_F(ScrollViewBannerTest, TheGameBannersDecideByThemselves) {
    auto battlePass = std::make_shared<FakeBattlePass>();
    auto life = std::make_shared<FakeLife>();
    auto player = std::make_shared<PlayerData>();
    auto c = di::Container::Create();
    c->Bind<IBattlePassState>().FromInstance(
        std::static_pointer_cast<IBattlePassState>(battlePass));
    c->Bind<IBattlePassOwnership>().FromInstance(
        std::static_pointer_cast<IBattlePassOwnership>(battlePass));
    c->Bind<IUnlimitedLifeState>().FromInstance(
        std::static_pointer_cast<IUnlimitedLifeState>(life));
    c->Bind<PlayerData>().FromInstance(player);
    c->Build();
    auto* go = GameObject::Create("Banners");
    auto* pass = c->InstantiateComponent<ScrollViewBannerElementBattlePass>(*go);
    auto* shop = c->InstantiateComponent<ScrollViewBannerElementIAPCampaignLifeShop>(*go);
    auto* playOn = c->InstantiateComponent<ScrollViewBannerElementIAPCampaignPlayOn>(*go);

    struct Row {
        bool active, owned;
        bool shown;
    };
    // The banner needs an active pass that is not yet owned: an inactive pass hides it, and so
    // does owning it. A failure prints both flags, so 10 means active and not owned.
    for (const Row& r :
         {Row{true, false, true}, Row{false, false, false}, Row{true, true, false}}) {
        battlePass->active = r.active;
        battlePass->owned = r.owned;
        EXPECT_EQ(pass->BannerOpenCondition(), r.shown) << r.active << r.owned;
    }
    struct LifeRow {
        std::int64_t lives;
        bool unlimited;
        bool shown;
    };
    // Three lives show the life shop banner, five hide it, and unlimited life hides it even at
    // three. A failure prints the count and the flag, so 31 is the last row.
    for (const LifeRow& r :
         {LifeRow{3, false, true}, LifeRow{5, false, false}, LifeRow{3, true, false}}) {
        player->SetConsumableData(
            ConsumableData{ConsumableItem(ConsumableNames::Energy, r.lives, 5)});
        life->unlimited = r.unlimited;
        EXPECT_EQ(shop->BannerOpenCondition(), r.shown) << r.lives << r.unlimited;
    }
    EXPECT_TRUE(playOn->BannerOpenCondition());
    c->Dispose();
}

TEST_F(ScrollViewBannerTest, OneBannerHasNoArrowsAndOneDot) {
    auto* carousel = Carousel(1);
    EXPECT_FALSE(Shown(carousel->_leftNavigatorArrowButton));
    EXPECT_FALSE(Shown(carousel->_rightNavigatorArrowButton));
    EXPECT_EQ(carousel->PageNavigators().size(), 1u);
    EXPECT_EQ(Marked(*carousel), std::vector<int>{1});
}

TEST_F(ScrollViewBannerTest, TheLeftArrowWithThreeBannersReturnsToTheFirst) {
    auto* carousel = Carousel(3);
    EXPECT_FALSE(Shown(carousel->_leftNavigatorArrowButton));
    EXPECT_TRUE(Shown(carousel->_rightNavigatorArrowButton));
    EXPECT_FALSE(carousel->BannerObject(1)->transform()->GetChild(0)->gameObject()->activeSelf());

    Slide(true, *carousel);
    ASSERT_EQ(carousel->CurrentBanner(), 1);
    EXPECT_EQ(Marked(*carousel), std::vector<int>{2});
    EXPECT_FALSE(carousel->BannerObject(0)->transform()->GetChild(0)->gameObject()->activeSelf());
    Slide(false, *carousel);
    EXPECT_EQ(carousel->CurrentBanner(), 0);

    // Two slides reach index 2, the last of three, where the right arrow disappears. From here the
    // left arrow jumps two banners at once instead of going to index 1.
    Slide(true, *carousel);
    Slide(true, *carousel);
    ASSERT_EQ(carousel->CurrentBanner(), 2);
    EXPECT_FALSE(Shown(carousel->_rightNavigatorArrowButton));
    Slide(false, *carousel);  // on the last banner: back to the first
    EXPECT_EQ(carousel->CurrentBanner(), 0);
    EXPECT_FLOAT_EQ(carousel->_scrollRect->anchoredPosition().x, 0.0f);
}

TEST_F(ScrollViewBannerTest, WithFiveBannersTheLeftArrowOnBannerThreeGoesToTwo) {
    auto* carousel = Carousel(5);
    // Three slides end on index 3, one short of the last banner at index 4, so the left arrow
    // takes a single step. Index 2 puts the strip at 2 x -1060 = -2120.
    for (int i = 0; i < 3; ++i) Slide(true, *carousel);
    ASSERT_EQ(carousel->CurrentBanner(), 3);
    Slide(false, *carousel);
    EXPECT_EQ(carousel->CurrentBanner(), 2);
    EXPECT_FLOAT_EQ(carousel->_scrollRect->anchoredPosition().x, -2120.0f);
}

TEST_F(ScrollViewBannerTest, ARemovalReturnsToTheFirstBannerAndRebuildsTheDots) {
    auto* carousel = Carousel(3);
    Slide(true, *carousel);
    ASSERT_EQ(carousel->CurrentBanner(), 1);
    // Banner 2 is destroyed while banner 1 is current, so the jump to index 0 comes from the
    // removal itself, not from losing the current banner.
    engine::Object::Destroy(carousel->BannerObject(2));
    world.RunFrame();
    EXPECT_EQ(carousel->BannerCount(), 2u);
    EXPECT_EQ(carousel->CurrentBanner(), 0);
    EXPECT_EQ(carousel->PageNavigators().size(), 2u);
    EXPECT_EQ(Marked(*carousel), std::vector<int>{2});  // the old index, until a slide ends
    EXPECT_TRUE(carousel->BannerObject(0)->transform()->GetChild(0)->gameObject()->activeSelf());
    world.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(carousel->_scrollRect->anchoredPosition().x, 0.0f);
    world.RunFrames(2);
    EXPECT_EQ(carousel->_pageNavigatorInstantiateParent->childCount(), 2u);

    // Both remaining banners are destroyed before a frame runs. With none left, the carousel
    // switches its own object off.
    engine::Object::Destroy(carousel->BannerObject(0));
    engine::Object::Destroy(carousel->BannerObject(1));
    world.RunFrame();
    EXPECT_FALSE(carousel->gameObject()->activeSelf());
}

TEST_F(ScrollViewBannerTest, TheMapVariantPausesOffTheShopPageAndRestartsOnReturn) {
    auto* pager = GameObject::CreateUI("Pager")->AddComponent<SliderMenuController>();
    auto child = container->CreateSubContainer();
    child->Bind<SliderMenuController>().FromInstance(pager);
    child->Build();
    // Carousel builds from the container member, so the child container, which has the pager
    // bound, is swapped in for that one call. After the second swap each pointer has its own
    // container back, so Dispose hits the child and leaves the fixture's container for TearDown.
    std::swap(container, child);
    auto* carousel = Carousel<ScrollViewBannerMapController>(3, 1.0f);
    std::swap(container, child);
    child->Dispose();
    ASSERT_EQ(carousel->BannerCount(), 3u);
    EXPECT_FALSE(carousel->IsReadyForAutoSlide());
    carousel->OnScreenSlidedControl(1, 0);  // the pager settles on the shop
    // The wait is 1 s: at 0.9 s the index has not moved, and at 1.7 s the wait and the slide after
    // it are both over.
    world.RunSeconds(0.9);
    EXPECT_EQ(carousel->CurrentBanner(), 0);
    world.RunSeconds(0.8);
    EXPECT_EQ(carousel->CurrentBanner(), 1);

    carousel->OnScreenStartSlideControl(0, 1);
    carousel->OnScreenSlidedControl(0, 1);
    EXPECT_FALSE(carousel->IsReadyForAutoSlide());
    world.RunSeconds(3.0);
    EXPECT_EQ(carousel->CurrentBanner(), 1);

    carousel->OnScreenSlidedControl(1, 0);
    world.RunSeconds(0.9);
    EXPECT_EQ(carousel->CurrentBanner(), 1);
    world.RunSeconds(0.8);
    EXPECT_EQ(carousel->CurrentBanner(), 1);  // a fresh counter: the first move goes to banner 1
    EXPECT_FLOAT_EQ(carousel->_scrollRect->anchoredPosition().x, -1060.0f);
}

}  // namespace
}  // namespace pev
