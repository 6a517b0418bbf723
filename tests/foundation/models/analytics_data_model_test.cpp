/*
 * Checks a model of three strings (deep link segment, campaign source, custom first open time) and
 * where their changes travel. A deep link setter writes its mirrors first and raises the change
 * event after, while Set on the whole model raises one event and mirrors nothing. The last two
 * tests go through a provider, which takes stored preferences into its model and writes the save
 * file while it is constructed, so preferences have to be in place before the provider is made.
 */
#include "foundation/models/analytics_data_model.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/models/analytics_data_provider.h"
#include "foundation/models/analytics_user_properties.h"
#include "foundation/save/save_test_support.h"
#include "platform/engine/preferences.h"

namespace pev {
namespace {

using engine::Preferences;

// Records what the model reports as user properties, in order with the preference writes it
// has made by then.
class AnalyticsDataModelTest : public test::SaveFixture {
  protected:
    // The property setter is shared by the whole program, so the one replaced here is kept and put
    // back in the destructor. The lambda holds `this`; left installed, it would write into a
    // destroyed fixture.
    AnalyticsDataModelTest() {
        previous_ = AnalyticsUserProperties::SetSetter(
            [this](const std::string& name, const std::string& value) {
                properties.emplace_back(name, value);
            });
    }
    ~AnalyticsDataModelTest() override { AnalyticsUserProperties::SetSetter(std::move(previous_)); }

    std::vector<std::pair<std::string, std::string>> properties;

  private:
    AnalyticsUserProperties::Setter previous_;
};

TEST_F(AnalyticsDataModelTest, DeepLinkSettersMirrorToPreferencesAndUserProperties) {
    AnalyticsDataModel model;
    std::vector<std::string> seen;
    std::vector<std::size_t> propertiesAtEvent;
    // Each entry joins the old and new segment with ">". The first is ">whales" because the
    // segment started empty; the two later changes touch other fields, so both sides read
    // "whales".
    auto sub = model.OnChanged([&](AnalyticsDataModel& updated, const AnalyticsDataModel& old) {
        seen.push_back(old.DeepLinkUserSegment() + ">" + updated.DeepLinkUserSegment());
        // The mirrors are done by the time the change is announced.
        propertiesAtEvent.push_back(properties.size());
    });

    model.SetDeepLinkUserSegment("whales");
    EXPECT_EQ(Preferences::GetString("DeepLinkUserSegment"), "whales");
    model.SetDeepLinkCampaignSource("spring");
    EXPECT_EQ(Preferences::GetString("DeepLinkCampaignSource"), "spring");
    model.SetCustomFirstOpenTime("1700000000");
    EXPECT_FALSE(Preferences::HasKey("CustomFirstOpenTime"));

    EXPECT_EQ(properties, (std::vector<std::pair<std::string, std::string>>{
                              {"DeepLinkLabel", "whales"}, {"DeepLinkCampaignSource", "spring"}}));
    EXPECT_EQ(seen, (std::vector<std::string>{">whales", "whales>whales", "whales>whales"}));
    // The first open time has no mirror, so the third event still sees the two properties of the
    // deep link setters.
    EXPECT_EQ(propertiesAtEvent, (std::vector<std::size_t>{1, 2, 2}));
}

TEST_F(AnalyticsDataModelTest, SetCopiesTheValuesWithOneEventAndNoMirrors) {
    AnalyticsDataModel source;
    source.SetCustomFirstOpenTime("1");
    source.SetDeepLinkUserSegment("a");
    source.SetDeepLinkCampaignSource("b");
    // The source's setters have just mirrored their own values; emptying both records means that
    // whatever is found below could only come from the target's Set.
    Preferences::DeleteAll();
    properties.clear();

    AnalyticsDataModel target;
    int raised = 0;
    auto sub = target.OnChanged([&](AnalyticsDataModel&, const AnalyticsDataModel&) { ++raised; });
    target.Set(source);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(target.DeepLinkUserSegment(), "a");
    EXPECT_EQ(target.DeepLinkCampaignSource(), "b");
    EXPECT_EQ(target.CustomFirstOpenTime(), "1");
    EXPECT_TRUE(properties.empty());
    EXPECT_FALSE(Preferences::HasKey("DeepLinkUserSegment"));
}

TEST_F(AnalyticsDataModelTest, ANewModelTakesTheStoredPreferencesAndIsWrittenAtStartUp) {
    Preferences::SetString("DeepLinkUserSegment", "seg");
    Preferences::SetString("CustomFirstOpenTime", "1699999999");
    AnalyticsDataProvider provider;

    EXPECT_EQ(provider.Model->DeepLinkUserSegment(), "seg");
    EXPECT_EQ(provider.Model->DeepLinkCampaignSource(), "");
    EXPECT_EQ(provider.Model->CustomFirstOpenTime(), "1699999999");
    EXPECT_FALSE(Preferences::HasKey("DeepLinkCampaignSource"));
    EXPECT_EQ(properties,
              (std::vector<std::pair<std::string, std::string>>{{"DeepLinkLabel", "seg"}}));
    // Two stored values give two writes here; the next test, with none stored, still gets one.
    EXPECT_EQ(Writes("AnalyticsDataHandler"), 2);
    EXPECT_EQ(DecryptFile("als"),
              R"({"_customFirstOpenTime":"1699999999","_deepLinkUserSegment":"seg",)"
              R"("_deepLinkCampaignSource":""})");
}

TEST_F(AnalyticsDataModelTest, WithoutStoredPreferencesTheFileStillExistsAfterStartUp) {
    AnalyticsDataProvider provider;
    EXPECT_EQ(Writes("AnalyticsDataHandler"), 1);
    EXPECT_EQ(provider.Model->CustomFirstOpenTime(), "");
    EXPECT_TRUE(Exists("als"));
}

}  // namespace
}  // namespace pev
