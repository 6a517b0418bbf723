/*
 * Checks what a store-open report carries and that sending also works when no back end is given.
 * One event goes into a recording double, and its name and both parameter lists are compared with
 * the values set on the core model. Both lists are vectors, so the order of the entries counts as
 * much as their content.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "purchases/store_open_event_sender.h"

namespace pev {
namespace {

class RecordingAnalytics : public IAnalyticsEvent {
  public:
    void SendEvent(const EventData& e) override { sent.push_back(e); }
    std::vector<EventData> sent;
};

TEST(StoreOpenEventSender, SendsTheSourceAndTheLevelToTheDefaultBackEnd) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    auto core = std::make_shared<CoreDataModel>();
    core->SetCurrentLevel(12);
    core->SetCurrentLevelRevision(3);
    core->SetCurrentLevelSubLevels(2);
    StoreOpenEventSender sender(di::Optional<IAnalyticsEvent>(analytics), core);
    sender.SendStoreOpenEvent("store_click");
    ASSERT_EQ(analytics->sent.size(), 1u);
    const EventData& e = analytics->sent.front();
    EXPECT_EQ(e.EventName(), "store_open");
    ASSERT_NE(e.GetEventListsData(), nullptr);
    EXPECT_EQ(e.GetEventListsData()->Parameters,
              (std::vector<std::pair<std::string, std::string>>{{"Source", "store_click"}}));
    // The test sets no level name, and 0 is expected in that slot.
    EXPECT_EQ(e.GetEventListsData()->LongParameters,
              (std::vector<std::pair<std::string, std::int64_t>>{
                  {"level", 12}, {"RevisionNumber", 3}, {"level_name", 0}, {"SubLevel", 2}}));

    StoreOpenEventSender withoutBackEnd(di::Optional<IAnalyticsEvent>(), core);
    withoutBackEnd.SendStoreOpenEvent("store_click");  // nothing to send to, no failure
}

}  // namespace
}  // namespace pev
