/*
 * Checks three countdown formats and one reward format against tables of seconds and expected
 * texts, with many cases on either side of a layout change, such as 3599 and 3600 seconds. The
 * fixture loads the English unit letters before each test and unloads them afterwards, so a test
 * that switches language does not affect the next. The countdown formats show negative durations
 * as zero.
 */
#include "foundation/date/timer_formatter.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/localization/localization_editor_classes.h"

namespace pev {
namespace {

// The shipped language tables supply the unit letters.
class TimerFormatterTest : public ::testing::Test {
  protected:
    void SetUp() override { LocalizationEditorClasses::LoadLocalization(SystemLanguage::English); }
    void TearDown() override { LocalizationEditorClasses::Unload(); }
};

TEST_F(TimerFormatterTest, TimerString) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // From 86400 seconds on, the text switches to days and hours and drops the rest: 90000 is one
    // day plus 3600, so "01d 01h". Two digits are a minimum width, as 123 days shows.
    for (const Case& c :
         {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{5 * 3600 + 7 * 60 + 9, "05:07:09"},
          Case{86399, "23:59:59"}, Case{86400, "01d 00h"}, Case{90000, "01d 01h"},
          Case{2 * 86400 + 5 * 3600 + 59, "02d 05h"}, Case{123 * 86400, "123d 00h"},
          Case{-30, "00:00:00"}}) {
        EXPECT_EQ(TimerFormatter::GetFormattedTimerString(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(TimerFormatter::GetFormattedTimerString(
                      TimeSpan::FromSeconds(static_cast<double>(c.seconds))),
                  c.text)
            << c.seconds;
    }
}

TEST_F(TimerFormatterTest, HourMinuteString) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // Hours appear only from 3600 seconds and are not folded into days, so 26 hours stay "26".
    for (const Case& c :
         {Case{59, "00:59"}, Case{3 * 60 + 4, "03:04"}, Case{3599, "59:59"}, Case{3600, "01:00:00"},
          Case{26 * 3600 + 3 * 60 + 4, "26:03:04"}, Case{-5, "00:00"}}) {
        EXPECT_EQ(TimerFormatter::GetFormatTimeToHourMinute(c.seconds), c.text) << c.seconds;
    }
    // Part seconds are cut off, not rounded: 3600.999 s still reads as one hour exactly.
    EXPECT_EQ(TimerFormatter::GetFormatTimeToHourMinute(TimeSpan::FromMilliseconds(3'600'999)),
              "01:00:00");
}

TEST_F(TimerFormatterTest, CountdownWithDays) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // Below one day this matches the hour-minute form, without leading zero hours; from one day on
    // it matches the day form.
    for (const Case& c :
         {Case{86400, "01d 00h"}, Case{4 * 86400 + 23 * 3600 + 59 * 60 + 59, "04d 23h"},
          Case{5 * 86400, "05d 00h"}, Case{3599, "59:59"}, Case{3600, "01:00:00"},
          Case{86399, "23:59:59"}, Case{61, "01:01"}, Case{0, "00:00"}, Case{-3, "00:00"}}) {
        EXPECT_EQ(TimerFormatter::GetFormattedTimerStringWithDays(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(TimerFormatterTest, RewardDuration) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The largest unit that divides the duration evenly is used, so nothing is lost: 5400 is not a
    // multiple of 3600 but is 90 times 60, while 3601 stays in seconds. Zero is written in seconds
    // although every unit divides it.
    for (const Case& c :
         {Case{3600, "1h"}, Case{7200, "2h"}, Case{120, "2m"}, Case{5400, "90m"}, Case{59, "59s"},
          Case{60, "1m"}, Case{61, "61s"}, Case{3601, "3601s"}, Case{0, "0s"}}) {
        EXPECT_EQ(TimerFormatter::GetFormattedTimeForReward(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(TimerFormatterTest, UnitsFollowTheLanguage) {
    // Replaces the English tables loaded by SetUp; the letters must come from the tables at the
    // time of the call.
    LocalizationEditorClasses::LoadLocalization(SystemLanguage::Turkish);
    EXPECT_EQ(TimerFormatter::GetFormattedTimerString(90000), "01g 01sa");
    EXPECT_EQ(TimerFormatter::GetFormattedTimeForReward(120), "2dk");
}

}  // namespace
}  // namespace pev
