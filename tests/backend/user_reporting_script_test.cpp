/*
 * Checks that a second request for the contact form is dropped while the first report is still
 * open, by collecting the popup names the script raises.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/user_reporting_script.h"
#include "support/log_capture.h"

namespace pev {
namespace {

TEST(UserReportingScript, OneReportAtATimeForTheContactForm) {
    test::LogCapture log;
    UserReportingScript script;
    std::vector<std::string> raised;
    auto sub = script.OnCreateUserReport().Subscribe(
        [&](const std::string& popup) { raised.push_back(popup); });
    script.CreateUserReport();
    script.CreateUserReport();
    EXPECT_EQ(raised, (std::vector<std::string>{"Popup_ContactUs"}));
    EXPECT_TRUE(log.ContainsExact("isCreatingUserReport : False"));
    EXPECT_TRUE(log.ContainsExact("isCreatingUserReport : True"));
    // Finishing the report ends the busy state, so the third call raises the popup again and the
    // total becomes 2.
    script.ReportFinished();
    script.CreateUserReport();
    EXPECT_EQ(raised.size(), 2u);
}

}  // namespace
}  // namespace pev
