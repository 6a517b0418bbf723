// The shipped attribution token tables of the three store builds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/asset_library.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {
namespace {

using Member = std::string EventTokenCollection::*;

// Loads the token tables of three stores from the asset library and checks their shape, keys and
// relation to each other. The string fields are listed as member pointers, so one loop can read
// the same field from any table, while the two maps are checked through their sorted keys. The
// Android table is checked in full first and then serves as the reference for the other two and
// for the campaign lookup.
const std::vector<Member>& NamedTokens() {
    // A field missing from this list would go unchecked in the table tests. Its 22 entries are
    // also part of the total of 100 expected for Android.
    static const std::vector<Member> members = {
        &EventTokenCollection::RewardedShow,
        &EventTokenCollection::AdsShow,
        &EventTokenCollection::AppLaunch,
        &EventTokenCollection::UniqueBuyer,
        &EventTokenCollection::InAppCount,
        &EventTokenCollection::Rewarded_Show_PlayOn,
        &EventTokenCollection::Rewarded_Show_CampaignAfternoon,
        &EventTokenCollection::Rewarded_Show_CampaignMondayNight,
        &EventTokenCollection::Rewarded_Show_CampaignMorning,
        &EventTokenCollection::Rewarded_Show_CampaignNewWeek,
        &EventTokenCollection::Rewarded_Show_CampaignMondayAfternoon,
        &EventTokenCollection::Rewarded_Show_CampaignNight,
        &EventTokenCollection::Rewarded_Show_OutLives,
        &EventTokenCollection::Rewarded_Show_LevelWin,
        &EventTokenCollection::Rewarded_Show_PrePlay,
        &EventTokenCollection::RateUs,
        &EventTokenCollection::Rewarded_Show_EndlessTreasure,
        &EventTokenCollection::LevelCount,
        &EventTokenCollection::Banner_Show,
        &EventTokenCollection::Rewarded_Show_PlayOnStep1,
        &EventTokenCollection::Rewarded_Show_PlayOnStep2,
        &EventTokenCollection::Rewarded_Show_ShopRewards,
    };
    return members;
}

// Exactly six characters, each a lower-case ASCII letter or a digit: "inapp1" passes, while an
// upper-case letter or an empty text fails.
bool IsToken(const std::string& token) {
    if (token.size() != 6) return false;
    for (char c : token)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// A std::map is walked in ascending key order, so the result can be compared directly with a
// sorted list.
std::vector<int> Keys(const std::map<std::int32_t, std::string>& map) {
    std::vector<int> keys;
    for (const auto& [key, token] : map) keys.push_back(key);
    return keys;
}

// Both ends are included, so Range(1, 60) gives sixty keys. If from is greater than to, the result
// is empty.
std::vector<int> Range(int from, int to) {
    std::vector<int> keys;
    for (int k = from; k <= to; ++k) keys.push_back(k);
    return keys;
}

class TokenTablesTest : public ::testing::Test {
  protected:
    // A missing table throws, which GoogleTest reports as a failure of the running test. An ASSERT
    // macro cannot be used here because the function returns a value. The reference points to the
    // library's object and not to a copy.
    const EventTokenCollection& Load(const char* key) {
        const auto* tokens = engine::AssetLibrary::Instance().Load<EventTokenCollection>(key);
        if (!tokens) throw std::runtime_error(std::string("no table at ") + key);
        return *tokens;
    }
    test::EngineWorld world;
    test::LogCapture log;
};

TEST_F(TokenTablesTest, TheAndroidTableHoldsOneHundredDistinctTokens) {
    const auto& android = Load(EventTokenCollection::kAssetKey);
    // A set keeps one copy of equal texts, so a token used twice anywhere in the table makes the
    // final size fall short.
    std::set<std::string> all;
    for (auto member : NamedTokens()) {
        EXPECT_TRUE(IsToken(android.*member)) << android.*member;
        all.insert(android.*member);
    }
    EXPECT_EQ(Keys(android.LevelTokens),
              (std::vector<int>{1, 10, 20, 30, 50, 100, 150, 200, 250, 300, 350, 400, 500, 600, 700,
                                800, 900, 1000}));
    EXPECT_EQ(Keys(android.RoomComplete), Range(1, 60));
    for (const auto* map : {&android.LevelTokens, &android.RoomComplete}) {
        for (const auto& [key, token] : *map) {
            EXPECT_TRUE(IsToken(token)) << key;
            all.insert(token);
        }
    }
    // 22 named tokens, 18 level tokens and 60 room tokens make 100 only if no two are equal.
    EXPECT_EQ(all.size(), 100u);
    EXPECT_EQ(android.LevelTokens.count(2), 0u);
    EXPECT_EQ(android.LevelTokens.count(1001), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(TokenTablesTest, TheIosTableIsTheAndroidOneAndAmazonHasItsOwnShape) {
    const auto& android = Load(EventTokenCollection::kAssetKey);
    const auto& ios = Load(EventTokenCollection::kIosAssetKey);
    for (auto member : NamedTokens()) EXPECT_EQ(ios.*member, android.*member);
    EXPECT_EQ(ios.LevelTokens, android.LevelTokens);
    EXPECT_EQ(ios.RoomComplete, android.RoomComplete);

    const auto& amazon = Load(EventTokenCollection::kAmazonAssetKey);
    for (auto member : NamedTokens()) {
        // The banner token is the one named field that Amazon fills, so it is skipped here and
        // checked after the loop.
        if (member == &EventTokenCollection::Banner_Show) continue;
        EXPECT_TRUE((amazon.*member).empty());
    }
    EXPECT_TRUE(IsToken(amazon.Banner_Show));
    EXPECT_NE(amazon.Banner_Show, android.Banner_Show);
    EXPECT_EQ(Keys(amazon.LevelTokens), (std::vector<int>{1, 3}));
    // At nine characters these values would fail IsToken, so only their length is checked.
    for (const auto& [key, placeholder] : amazon.LevelTokens) EXPECT_EQ(placeholder.size(), 9u);
    EXPECT_EQ(Keys(amazon.RoomComplete), Range(1, 40));
    for (const auto& [key, token] : amazon.RoomComplete) {
        EXPECT_TRUE(IsToken(token));
        // The keys 1 to 40 lie within Android's 1 to 60, so at() finds each of them; the two
        // stores must not share a room token.
        EXPECT_NE(token, android.RoomComplete.at(key));
    }
}

TEST_F(TokenTablesTest, CampaignTokensAreLookedUpByTheirExactDescription) {
    const auto& android = Load(EventTokenCollection::kAssetKey);
    // Expected values are read from the table itself, so new tokens do not break the test. The
    // out-of-lives field answers to "CampaignOutLives" but not to "OutLives", and a change of case
    // or an unknown description gives an empty text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"CampaignAfternoon", android.Rewarded_Show_CampaignAfternoon},
        {"CampaignMondayNight", android.Rewarded_Show_CampaignMondayNight},
        {"CampaignMorning", android.Rewarded_Show_CampaignMorning},
        {"CampaignNewWeek", android.Rewarded_Show_CampaignNewWeek},
        {"CampaignMondayAfternoon", android.Rewarded_Show_CampaignMondayAfternoon},
        {"CampaignNight", android.Rewarded_Show_CampaignNight},
        {"CampaignOutLives", android.Rewarded_Show_OutLives},
        {"campaignafternoon", ""},
        {"OutLives", ""},
        {"", ""},
    };
    for (const auto& [description, token] : cases)
        EXPECT_EQ(android.GetRewardedCampaignToken(description), token) << description;
}

}  // namespace
}  // namespace pev
