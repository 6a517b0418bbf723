#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/file_system.h"
#include "platform/engine/time.h"
#include "platform/sdk/service_record.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev::sdk::test {

// A manual-clock frame loop whose frames last a quarter second (exact in binary, so scripted
// times compare exactly), a temp data folder and a log capture.
class SdkTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.25;

    pev::test::TestApp app{kFrame};
    pev::test::TempDataFolder data;
    pev::test::LogCapture log;

    double Now() const { return engine::Time::unscaledTimeAsDouble(); }
    // Frames until `seconds` more of unscaled time have passed.
    void Run(double seconds) { app.RunSeconds(seconds, kFrame); }

    // Writes the data folder's settings file of a service ("sdk/<name>.json").
    void WriteSettings(const std::string& name, const nlohmann::json& settings) {
        ASSERT_TRUE(Directory::Create(data.File("sdk")));
        ASSERT_TRUE(File::WriteAllText(data.File("sdk/" + name + ".json"), settings.dump()));
    }

    // The callbacks' names of a record, in order.
    static std::vector<std::string> Callbacks(const ServiceRecord& record) {
        std::vector<std::string> names;
        for (const auto& e : record.Entries())
            if (e.kind == ServiceRecord::kCallback) names.push_back(e.name);
        return names;
    }

    static std::vector<nlohmann::json> JsonLines(const std::string& path) {
        std::vector<nlohmann::json> lines;
        const auto text = File::ReadAllText(path);
        if (!text) return lines;
        std::size_t start = 0;
        while (start < text->size()) {
            const std::size_t end = text->find('\n', start);
            if (end == std::string::npos) break;
            lines.push_back(nlohmann::json::parse(text->substr(start, end - start)));
            start = end + 1;
        }
        return lines;
    }
};

}  // namespace pev::sdk::test
