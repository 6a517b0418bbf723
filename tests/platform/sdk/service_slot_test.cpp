/*
 * Checks the slots through which the services are reached and the record the local ones write. A
 * slot holds one shared instance for the whole process: SetInstance installs it, null empties it,
 * and Instance fills an empty slot with the local service. ServiceRecord keeps its entries in
 * memory and writes them to a file as JSON lines.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/sdk/ad_mediation_local.h"
#include "platform/sdk/crash_reporting_local.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/service_record.h"
#include "sdk_fixture.h"

namespace pev::sdk {
namespace {

class ServiceSlotTest : public test::SdkTest {
  protected:
    // The slots outlive a test, so they are emptied here, or the next test would meet services
    // left by this one.
    ~ServiceSlotTest() override {
        IHaptics::SetInstance(nullptr);
        IAdMediation::SetInstance(nullptr);
        ICrashReporting::SetInstance(nullptr);
    }
};

TEST_F(ServiceSlotTest, NullMeansTheLocalServiceMadeOnFirstUse) {
    IAdMediation::SetInstance(nullptr);
    EXPECT_FALSE(IAdMediation::HasInstance());
    auto first = IAdMediation::Instance();
    ASSERT_NE(dynamic_cast<LocalAdMediation*>(first.get()), nullptr);
    EXPECT_EQ(IAdMediation::Instance(), first);

    auto installed = std::make_shared<LocalAdMediation>(AdMediationControls{});
    IAdMediation::SetInstance(installed);
    EXPECT_EQ(IAdMediation::Instance(), installed);
    IAdMediation::SetInstance(nullptr);
    auto again = IAdMediation::Instance();
    // The test still owns `installed`, so its address cannot be reused and the inequality proves a
    // new object.
    EXPECT_NE(again, installed);
    EXPECT_NE(dynamic_cast<LocalAdMediation*>(again.get()), nullptr);
}

TEST_F(ServiceSlotTest, TheLandedServicesUseTheSameSlot) {
    auto haptics = std::make_shared<LocalHaptics>();
    IHaptics::SetInstance(haptics);
    EXPECT_EQ(IHaptics::Instance(), haptics);
    // One call empties the slots without naming them; the next Instance then makes a local service
    // again.
    ReleaseAllServices();
    EXPECT_FALSE(IHaptics::HasInstance());
    EXPECT_NE(IHaptics::Instance(), haptics);
    EXPECT_NE(dynamic_cast<LocalCrashReporting*>(ICrashReporting::Instance().get()), nullptr);
}

TEST_F(ServiceSlotTest, ARecordStartsItsFileAnewAndAppendsInOrder) {
    {
        // The inner block ends the first record before the second opens the same path, and "Old"
        // must be gone afterwards.
        ServiceRecord record("sdk/test.jsonl");
        record.Call("Old");
    }
    ServiceRecord record("sdk/test.jsonl");
    app.RunFrame();
    record.Call("First", {{"a", 1}});
    app.RunFrame();
    record.Callback("OnFirst");
    EXPECT_EQ(record.Sequence(), (std::vector<std::string>{"call:First", "callback:OnFirst"}));
    // The file is read while the record is still open, so each entry has to be written out as it
    // is made.
    const auto lines = JsonLines(data.File("sdk/test.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"seq", 1},
                                        {"time", kFrame},
                                        {"kind", "call"},
                                        {"name", "First"},
                                        {"args", {{"a", 1}}}}));
    // Numbering starts at 1, and each entry bears the time of its frame: 0.25 for the first, 0.5
    // for the second.
    EXPECT_EQ(lines[1]["seq"], 2);
    EXPECT_EQ(lines[1]["time"], 2 * kFrame);
    EXPECT_EQ(lines[1]["args"], nlohmann::json::object());
}

}  // namespace
}  // namespace pev::sdk
