/*
 * Sends deep links through the engine's application events and checks that subscribers receive
 * them and that absoluteURL holds the latest one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/application.h"

namespace pev::engine {
namespace {

// The attribution component hands every link that opens the app to the SDK.
TEST(DeepLinkTest, AnActivationIsRaisedAndBecomesTheAbsoluteUrl) {
    std::vector<std::string> links;
    auto sub = Application::deepLinkActivated().Subscribe(
        [&](const std::string& url) { links.push_back(url); });
    Application::NotifyDeepLinkActivated("pevrona://open=vip&campaignsource=spring");
    EXPECT_EQ(links, (std::vector<std::string>{"pevrona://open=vip&campaignsource=spring"}));
    EXPECT_EQ(Application::absoluteURL(), "pevrona://open=vip&campaignsource=spring");
    // Ending the subscription stops delivery to this list only; the second link still replaces
    // absoluteURL although nobody here is listening.
    sub.Reset();
    Application::NotifyDeepLinkActivated("pevrona://again");
    EXPECT_EQ(links.size(), 1u);
    EXPECT_EQ(Application::absoluteURL(), "pevrona://again");
}

}  // namespace
}  // namespace pev::engine
