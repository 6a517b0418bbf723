/*
 * Plays bank events through the SDL audio middleware on a driver chosen by environment variable,
 * so no sound hardware is needed. Sounds are started by event id, either as a one-shot or through
 * an instance that is created, started, stopped and released in that order. Mixing goes on in real
 * time, so these tests wait on the wall clock and watch the output peak and the channel count. The
 * bank parser is tested on its own without a device.
 */
#include "platform/sdk/audio_middleware_sdl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev::sdk {
namespace {

// SDL's dummy device mixes in real time on its own thread; the main thread keeps running
// frames so finished channels come back to it.
class SdlAudioMiddlewareTest : public ::testing::Test {
  protected:
    // SDL reads the variable when its audio starts up, so it must be set before the first
    // middleware is constructed.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // Runs a frame before each check and returns as soon as the condition holds, so a long limit
    // costs time only on failure. The check after the loop catches a condition that became true
    // during the last sleep.
    bool WaitFor(const std::function<bool()>& done, int milliseconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            app.RunFrame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    void Sleep(int milliseconds) {
        // The condition is never met, so the full time passes while frames keep running; a plain
        // thread sleep would leave finished channels uncollected.
        WaitFor([] { return false; }, milliseconds);
    }

    test::TestApp app;
    test::LogCapture log;
};

TEST_F(SdlAudioMiddlewareTest, OneShotLoopFadeAndMuteAllUnderTheDummyDriver) {
    SdlAudioMiddleware audio;
    ASSERT_TRUE(audio.DeviceOpen()) << "dummy driver";
    const auto bank = AudioBank::LoadFromAssets();
    const AudioEventInfo* click = nullptr;
    const AudioEventInfo* loop = nullptr;
    // The pointers refer to entries inside the bank, which has to outlive them.
    for (const auto& e : bank.Events()) {
        if (e.name == "UISounds/buttonSound") click = &e;
        if (e.name == "UISounds/prePlayAdsBeforeAds") loop = &e;
    }
    ASSERT_NE(click, nullptr);
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(loop->loop);

    // A one-shot plays and is heard.
    ASSERT_TRUE(audio.PlayOneShot(click->id));
    EXPECT_GE(audio.PlayingChannelCount(), 1);
    EXPECT_TRUE(WaitFor([&] { return audio.OutputPeak() > 0; }, 60000));
    EXPECT_TRUE(WaitFor([&] { return audio.PlayingChannelCount() == 0; }, 60000));

    // A loop plays past its length until its fade-out ends it.
    const auto instance = audio.CreateInstance(loop->id);
    ASSERT_NE(instance, 0u);
    ASSERT_TRUE(audio.Start(instance));
    Sleep(700);  // the loop file is shorter than this
    EXPECT_TRUE(audio.IsPlaying(instance));
    // True asks for a fade-out, during which the instance still counts as playing; false, used
    // further down, ends it at once.
    ASSERT_TRUE(audio.Stop(instance, true));
    EXPECT_TRUE(audio.IsPlaying(instance));  // fading
    EXPECT_TRUE(WaitFor([&] { return !audio.IsPlaying(instance); }, loop->fadeOutMs + 60000));

    // Mute-all silences what plays; lifting it is heard again.
    audio.MuteAllEvents(true);
    // Muting does not refuse new sounds: the start succeeds and the loop runs silently, which is
    // why lifting the mute makes it heard without another start.
    ASSERT_TRUE(audio.Start(instance));
    Sleep(150);
    // Clears the peak left by the earlier sounds, so the next 300 ms measure muted output only.
    audio.ResetOutputPeak();
    Sleep(300);
    EXPECT_EQ(audio.OutputPeak(), 0);
    audio.MuteAllEvents(false);
    EXPECT_TRUE(WaitFor([&] { return audio.OutputPeak() > 0; }, 60000));
    audio.Stop(instance, false);
    EXPECT_FALSE(audio.IsPlaying(instance));
    audio.Release(instance);
    // A released handle is refused with false, and the error count below shows that this logs no
    // error.
    EXPECT_FALSE(audio.Start(instance));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(SdlAudioMiddlewareTest, NoDeviceIsOneWarningAndSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        const auto bank = AudioBank::LoadFromAssets();
        SdlAudioMiddleware audio(bank);
        EXPECT_FALSE(audio.DeviceOpen());
        const auto& e = bank.Events().front();
        // Without a device the calls still report success, so callers need no special case for
        // silence.
        EXPECT_TRUE(audio.PlayOneShot(e.id));
        const auto instance = audio.CreateInstance(e.id);
        EXPECT_TRUE(audio.Start(instance));
        EXPECT_TRUE(audio.Stop(instance, true));
    }
    // The environment belongs to the whole process, so the dummy driver is put back for tests that
    // run later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST(AudioBankTest, MalformedEntriesAreLeftOutAndLogged) {
    test::LogCapture log;
    const auto bank = AudioBank::FromJson("test", R"({"events": [
        {"id": "6f1d2c3a-8b4e-4f5a-9c7d-2e1b0a9f8c6d", "file": "a.wav", "loop": true},
        {"id": "not-a-guid", "file": "b.wav"},
        {"file": "c.wav"},
        {"id": "6f1d2c3a-8b4e-4f5a-9c7d-2e1b0a9f8c6d", "file": "d.wav"}]})");
    // Three of the four entries fail, one error each: an id that is no GUID, a missing id, and a
    // repeated id. For the repeat the first entry wins, as its loop flag shows.
    ASSERT_EQ(bank.Events().size(), 1u);
    EXPECT_TRUE(bank.Events()[0].loop);
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
    EXPECT_TRUE(AudioBank::FromJson("test", "{garbled").Events().empty());
}

}  // namespace
}  // namespace pev::sdk
