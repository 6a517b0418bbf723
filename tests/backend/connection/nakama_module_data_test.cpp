/*
 * Checks how a Nakama connection record becomes a client. The record refuses plain http to other
 * hosts, and the asset around it lays a JSON override file from the data folder over its shipped
 * values. Results are read from the client that is made and from captured log lines, so a refusal
 * is pinned together with what it may say.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "backend/connection/nakama_module_data.h"
#include "platform/base/file_system.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

TEST(NakamaModuleData, ANewRecordIsSecureOnTheDefaultPort) {
    NakamaModuleData data;
    EXPECT_EQ(data.scheme, "https");
    EXPECT_TRUE(data.IsHttps());
    EXPECT_EQ(data.port, 7350);
    EXPECT_FALSE(data.isCloud);
    EXPECT_TRUE(data.isInMaintenance);
    EXPECT_EQ(NakamaModuleData::ValidSchemes(), (std::vector<std::string>{"http", "https"}));
}

TEST(NakamaModuleData, PlainHttpIsMadeOnlyForThisMachine) {
    struct Case {
        const char* scheme;
        const char* host;
        bool made;
    };
    const Case cases[] = {
        {"http", "127.0.0.1", true},
        {"http", "localhost", true},
        {"https", "game.example.org", true},
        {"http", "game.example.org", false},
        {"http", "10.0.0.5", false},
        {"ftp", "127.0.0.1", false},
        {"https", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + "://" + c.host);
        test::LogCapture log;
        NakamaModuleData data;
        data.scheme = c.scheme;
        data.host = c.host;
        data.serverKey = "secret-server-key";
        auto client = data.CreateClient("NakamaProductionSettings");
        EXPECT_EQ(client != nullptr, c.made);
        // A refusal names the settings asset so it can be found, and keeps the server key out of
        // the log.
        if (!c.made) {
            EXPECT_TRUE(log.Contains("NakamaProductionSettings"));
            EXPECT_FALSE(log.Contains("secret-server-key"));
        }
    }
}

TEST(NakamaModuleData, AnOverrideFileChangesOnlyItsKeys) {
    test::TempDataFolder data;
    NakamaModuleDataSO asset;
    asset.SetName("NakamaTestSettings");
    EXPECT_EQ(asset.CreateClient(), nullptr) << "no data, no client";
    EXPECT_FALSE(asset.EffectiveData());

    NakamaModuleData shipped;
    shipped.scheme = "http";
    shipped.host = "127.0.0.1";
    shipped.port = 7351;
    shipped.serverKey = "defaultkey";
    shipped.isCloud = true;
    asset.data = shipped;
    EXPECT_EQ(asset.OverrideFilePath(), data.File("backend/NakamaTestSettings.json"));
    EXPECT_EQ(asset.EffectiveData()->port, 7351) << "no file, the asset stands";

    std::filesystem::create_directories(data.File("backend"));
    // The file holds two keys: the port goes from 7351 to 9000 and the server key to studio, while
    // host, scheme and the cloud flag come through from the asset.
    File::WriteAllText(asset.OverrideFilePath(), R"({"port": 9000, "serverKey": "studio"})");
    auto effective = asset.EffectiveData();
    EXPECT_EQ(effective->port, 9000);
    EXPECT_EQ(effective->serverKey, "studio");
    EXPECT_EQ(effective->host, "127.0.0.1");
    EXPECT_EQ(effective->scheme, "http");
    EXPECT_TRUE(effective->isCloud);
    auto client = asset.CreateClient();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->Port(), 9000);
    EXPECT_EQ(client->ServerKey(), "studio");

    // A value of the wrong kind is kept; a file that is no object leaves the asset as it is.
    File::WriteAllText(asset.OverrideFilePath(), R"({"port": "9001", "host": "localhost"})");
    // The port is 7351 here and not 9000: the call merges the current file over the asset afresh,
    // so nothing of the previous override lingers.
    effective = asset.EffectiveData();
    EXPECT_EQ(effective->port, 7351);
    EXPECT_EQ(effective->host, "localhost");
    test::LogCapture log;
    File::WriteAllText(asset.OverrideFilePath(), R"([1, 2])");
    effective = asset.EffectiveData();
    EXPECT_EQ(effective->port, 7351);
    EXPECT_EQ(effective->host, "127.0.0.1");
    EXPECT_TRUE(log.Contains("NakamaTestSettings.json is not used"));
}

}  // namespace
}  // namespace pev
