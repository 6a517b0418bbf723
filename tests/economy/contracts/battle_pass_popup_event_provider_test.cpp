// The battle pass popups' analytics source: one sequence at a time, each calling the handlers
// that listened when it started, with the pass's parameters.

#include "economy/contracts/battle_pass_popup_event_provider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/contracts/fake_battle_pass_controller.h"
#include "platform/base/composite_format.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using Provider = BattlePassPopupEventProvider;

// The provider under test belongs to the fake pass and takes the step and product id from it, so a
// test sets those on the pass. The log capture is declared first and is therefore in place before
// the provider is built.
class BattlePassPopupEventProviderTest : public ::testing::Test {
  protected:
    // Only whole messages count, so a push is looked up with its source appended. Counts add up
    // over a test, which is why one expects 1 clearing and later 2.
    int Logged(const std::string& message) const {
        const auto messages = log.Messages();
        return static_cast<int>(std::count(messages.begin(), messages.end(), message));
    }
    // Records each event a handler hears as "name:source".
    Subscription Record(BattlePassPopupEvent::Sink sink, const std::string& name) {
        // Index 2 is the popup_source entry, so this helper depends on the parameter order that
        // the first test pins down. The name is captured by value and may be a temporary.
        return sink.Subscribe([this, name](const EventListsData& lists) {
            heard.push_back(name + ":" + (*lists.Parameters)[2].second);
        });
    }

    test::LogCapture log;
    test::FakeBattlePassController pass;
    Provider& provider = pass.battlePassPopupEventProvider();
    std::vector<std::string> heard;
};

TEST_F(BattlePassPopupEventProviderTest, EveryEventCarriesThePassParametersInOrder) {
    pass.step = 7;
    pass.productId = "pass_ios";
    std::vector<EventListsData> sent;
    // Each event's lists are copied into the vector, so all three can be compared after the sends
    // are over.
    auto keep = [&](const EventListsData& lists) { sent.push_back(lists); };
    auto open = provider.OnPopupOpen().Subscribe(keep);
    auto click = provider.OnPopupClick().Subscribe(keep);
    auto purchase = provider.OnPurchase().Subscribe(keep);
    // The handlers are subscribed and the pass values set before this call, because a sequence
    // reaches only those who listened when it started.
    provider.StartSequence("bp_start");
    provider.SendOpenEvent();
    provider.SendClickEvent();
    provider.SendPurchaseEvent();
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& lists : sent) {
        EXPECT_EQ(*lists.Parameters, (EventListsData::StringList{{"type", "inapp"},
                                                                 {"item_id", "pass_ios"},
                                                                 {"popup_source", "bp_start"},
                                                                 {"FeatureType", "default"}}));
        // The step travels as a number in its own list, apart from the text parameters.
        EXPECT_EQ(*lists.LongParameters, (EventListsData::LongList{{"step", 7}}));
        EXPECT_FALSE(lists.DoubleParameters.has_value()) << "no fractional list";
    }
}

TEST_F(BattlePassPopupEventProviderTest, AStartReplacesTheSequenceAndAPurchaseReleasesIt) {
    auto open = Record(provider.OnPopupOpen(), "open");
    auto purchase = Record(provider.OnPurchase(), "purchase");
    provider.StartSequence("bp_map");
    EXPECT_EQ(Logged(Provider::kClearLog), 0) << "nothing to clear";
    // Starting over a running sequence clears it first, which gives one clearing and a second
    // push.
    provider.StartSequence("banner");
    EXPECT_EQ(Logged(Provider::kClearLog), 1);
    EXPECT_EQ(Logged(std::string(Provider::kPushLog) + "bp_map"), 1);
    EXPECT_EQ(Logged(std::string(Provider::kPushLog) + "banner"), 1);
    EXPECT_EQ(provider.GetSource(), "banner");
    provider.SendOpenEvent();
    // The purchase handler still hears "banner", so the event goes out before the sequence is
    // released. That release brings the clearings to 2.
    provider.SendPurchaseEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"open:banner", "purchase:banner"}));
    EXPECT_FALSE(provider.HasSequence());
    EXPECT_EQ(Logged(Provider::kClearLog), 2);
    provider.ReleaseSequence();
    EXPECT_EQ(Logged(Provider::kClearLog), 2) << "an empty stack logs no clearing";
}

TEST_F(BattlePassPopupEventProviderTest, ASequenceCallsOnlyTheHandlersThatListenedAsItStarted) {
    auto early = Record(provider.OnPopupOpen(), "early");
    provider.StartSequence("bp_tutorial");
    // Subscribed after the start, so this handler misses the running sequence and joins with the
    // next one.
    auto late = Record(provider.OnPopupOpen(), "late");
    provider.SendOpenEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"early:bp_tutorial"}));

    heard.clear();
    // The new sequence takes in both handlers, and they are called in the order in which they
    // subscribed.
    provider.StartSequence("bp_map");
    provider.SendOpenEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"early:bp_map", "late:bp_map"}));

    // A handler that left is not called, even by the sequence it listened to.
    heard.clear();
    early.Reset();
    provider.SendOpenEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"late:bp_map"}));
}

TEST_F(BattlePassPopupEventProviderTest, AHandlerMayStartTheNextSequenceWhileItHearsOne) {
    auto restart = provider.OnPopupClick().Subscribe(
        [this](const EventListsData&) { provider.StartSequence("finished_reminder"); });
    auto open = Record(provider.OnPopupOpen(), "open");
    provider.StartSequence("bp_map");
    // The click handler replaces the very sequence that is calling it. The new source must still
    // be in place once the send returns, so the send may not clear or restore anything after its
    // handlers have run.
    provider.SendClickEvent();
    EXPECT_EQ(provider.GetSource(), "finished_reminder");
    provider.SendOpenEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"open:finished_reminder"}));
}

TEST_F(BattlePassPopupEventProviderTest, WithoutASequenceReadsAreEmptyAndSendsDoNothing) {
    auto open = Record(provider.OnPopupOpen(), "open");
    auto click = Record(provider.OnPopupClick(), "click");
    auto purchase = Record(provider.OnPurchase(), "purchase");
    // This read logs a warning too, under the name "source". With the three sends that makes the
    // four warnings counted below.
    EXPECT_EQ(provider.GetSource(), "");
    provider.SendOpenEvent();
    provider.SendClickEvent();
    provider.SendPurchaseEvent();
    EXPECT_TRUE(heard.empty());
    for (const char* name : {"source", "open", "click", "purchase"})
        EXPECT_EQ(Logged(Format(Provider::kNoSequenceLog, name)), 1) << name;
    EXPECT_EQ(log.Count(engine::LogType::Warning), 4);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace pev
