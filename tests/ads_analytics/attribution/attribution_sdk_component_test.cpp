// The attribution SDK's component: its start, the links that open the app, pause and resume,
// and the deferred deep link with its user segment and campaign source.
#include "ads_analytics/attribution/attribution_sdk_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences.h"
#include "platform/sdk/attribution_local.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

// Follows links and app events through the attribution component, into the SDK double on one side
// and into preferences, the log and subscribers on the other. Create() installs the double, adds
// the component and subscribes a counter, in that order, so an announcement made later is counted.
// Deferred links arrive by two routes: from the double after a delay, or by calling the callback
// directly. The parser is also tested alone, without a world or an SDK.
constexpr const char* kSegment = AttributionSdkComponent::DEEP_LINK_USER_SEGMENT;
constexpr const char* kSource = AttributionSdkComponent::DEEP_LINK_CAMPAIGN_SOURCE;

class AttributionSdkComponentTest : public ::testing::Test {
  protected:
    // Set up before a test creates the component, whose start is asynchronous.
    AttributionSdkComponentTest() { SyncContextUtil::Initialize(); }
    ~AttributionSdkComponentTest() override { sdk::ReleaseAllServices(); }

    AttributionSdkComponent* Create(sdk::AttributionControls controls = {}) {
        attribution = std::make_shared<sdk::LocalAttribution>(std::move(controls));
        // Must come before AddComponent, so that the component meets this test's double.
        sdk::IAttribution::SetInstance(attribution);
        auto* component =
            engine::GameObject::Create("Attribution")->AddComponent<AttributionSdkComponent>();
        // The handler captures the fixture and changes its counter. The subscription is stored in
        // the last member, so it is destroyed before the counter it refers to.
        received_ = component->OnDeepLinkReceived([this] { ++received; });
        return component;
    }

    test::EngineWorld world{0.25};
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<sdk::LocalAttribution> attribution;
    int received = 0;

  private:
    Subscription received_;
};

TEST_F(AttributionSdkComponentTest, ItStartsTheSdkAndForwardsLinksPauseAndResume) {
    auto* component = Create();
    EXPECT_EQ(component->gameObject()->name(), AttributionSdkComponent::kObjectName);
    auto start = component->InitializeAsync();
    ASSERT_TRUE(world.RunUntil([&] { return start.IsCompleted(); }, 100));
    EXPECT_TRUE(component->IsInitialized());
    EXPECT_TRUE(attribution->IsInitialized());
    // Exactly one start: neither creating the component nor initializing it may start the SDK a
    // second time.
    EXPECT_EQ(attribution->Record().Count("Start"), 1);

    engine::Application::NotifyDeepLinkActivated("pevrona://open");
    const auto* opened = attribution->Record().Last("OpenUrl");
    // Stops the test if no link was forwarded, because the next line dereferences the pointer.
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->args.value("url", ""), "pevrona://open");
    world.Runtime().SendApplicationPause(true);
    EXPECT_TRUE(attribution->IsPaused());
    world.Runtime().SendApplicationPause(false);
    EXPECT_FALSE(attribution->IsPaused());
}

TEST_F(AttributionSdkComponentTest, TheInstallsDeferredLinkIsStoredAndAnnounced) {
    sdk::AttributionControls controls;
    // Percent-encoded as a whole. Decoding gives the link in the log line below, where %26 has
    // become the separator & and the plus sign a space.
    controls.deferredDeepLink = "pevrona%3A%2F%2Flabel%3Dvip%26campaignsource%3Dspring%3Fx+y";
    controls.deferredDeepLinkDelaySeconds = 1;
    Create(controls);
    // Waits for the announcement itself, as the double delivers the link only after its delay. The
    // preferences are read afterwards.
    ASSERT_TRUE(world.RunUntil([&] { return received > 0; }, 100));
    EXPECT_EQ(engine::Preferences::GetString(kSegment), "vip");
    EXPECT_EQ(engine::Preferences::GetString(kSource), "spring");
    EXPECT_TRUE(log.ContainsExact(
        "Deeplink URL: pevrona://label=vip&campaignsource=spring?x y, deeplink user segment: "
        "vip, deeplink campaign source: spring"));
}

TEST_F(AttributionSdkComponentTest, DeepLinksByTheIndexRule) {
    struct Case {
        const char* link;
        // Whether subscribers are called. This can be true while one stored value stays as it was,
        // as with an empty label.
        bool announced;
        const char* segment;  // stored afterwards (the earlier "old" when unchanged)
        const char* source;
        const char* logged;  // a line the callback logs, from its start
    };
    // The separators & and ? may come in either order, but a link without ? is refused, and so is
    // one whose source stands behind the second separator. An empty part is not stored:
    // "label=&campaignsource=summer?" keeps the old segment, takes the new source and is still
    // announced.
    const std::vector<Case> cases = {
        {"pevrona://label=vip&campaignsource=spring?more", true, "vip", "spring",
         "Deeplink URL: pevrona://label=vip&campaignsource=spring?more"},
        {"pevrona://label=vip?campaignsource=spring&more", true, "vip", "spring",
         "Deeplink URL: pevrona://label=vip?campaignsource=spring&more"},
        {"pevrona://label=vip&campaignsource=spring", false, "old", "old",
         "Couldn't receive deep link label. Deeplink: pevrona://label=vip&campaignsource=spring. "
         "Exception: "},
        {"other://label=vip&campaignsource=spring?", false, "old", "old",
         "Deeplink unexpected prefix: other"},
        {"pevrona://label=&campaignsource=summer?", true, "old", "summer",
         "Deeplink URL: pevrona://label=&campaignsource=summer?, deeplink user segment: , "
         "deeplink campaign source: summer"},
        {"pevrona://label=gold&x?", true, "gold", "old",
         "Deeplink URL: pevrona://label=gold&x?, deeplink user segment: gold, deeplink campaign "
         "source: "},
        {"pevrona://label=vip?x&campaignsource=spring", false, "old", "old",
         "Couldn't receive deep link label. "},
    };
    auto* component = Create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // A known earlier value tells "left alone" apart from "overwritten with an empty text".
        engine::Preferences::SetString(kSegment, "old");
        engine::Preferences::SetString(kSource, "old");
        // Otherwise a line logged for an earlier link could satisfy the check for this one.
        log.Clear();
        received = 0;
        // No frame is run after this call, so storing, logging and announcing must all be done by
        // the time it returns.
        component->DeferredDeeplinkCallback(c.link);
        EXPECT_EQ(received, c.announced ? 1 : 0);
        EXPECT_EQ(engine::Preferences::GetString(kSegment), c.segment);
        EXPECT_EQ(engine::Preferences::GetString(kSource), c.source);
        EXPECT_TRUE(log.Contains(c.logged)) << ::testing::PrintToString(log.Messages());
    }
}

// The parser throws on a malformed text, whereas the callback tested above logs the exception and
// goes on without storing or announcing anything.
TEST(AttributionSdkComponentParse, ARangeOutsideTheTextIsAnError) {
    EXPECT_EQ(AttributionSdkComponent::ParseDeeplink("a=b&campaignsource=c?"),
              (std::pair<std::string, std::string>{"b", "c"}));
    // Neither separator is present, so there is no end for the segment.
    EXPECT_THROW(AttributionSdkComponent::ParseDeeplink("a=b"), std::out_of_range);
    EXPECT_THROW(AttributionSdkComponent::ParseDeeplink("a?b&c=d"), std::out_of_range)
        << "the segment would end before it begins";
}

}  // namespace
}  // namespace pev
