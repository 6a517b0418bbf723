/*
 * Steps particle systems through an engine world with a fixed frame time and checks counts, states
 * and times after each stretch. The shared builder turns play on awake off, so a system emits
 * nothing until a test plays or simulates it. The expected numbers come from rate, burst times and
 * lifetimes, so changing the builder's settings or the frame time means working them out again.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/animation/named_methods.h"
#include "platform/engine/rendering/particle_system.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::engine {
namespace {

// Counts the stop callbacks. The method is reached by its name, so a test has to register it in
// the message table before the system stops.
class StopListener : public Behaviour {
  public:
    int stops = 0;
    void OnParticleSystemStopped() { ++stops; }
};

class ParticleSystemTest : public ::testing::Test {
  protected:
    // At 20 particles a second, half a second yields about 10, and with lifetimes from 0.5 to 1.5
    // s none of them dies before 0.5 s.
    ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>([](ParticleSystem& p) {
            p.main().playOnAwake = false;
            p.main().duration = 1.0f;
            p.main().startLifetime = MinMaxCurve(0.5f, 1.5f);
            p.emission().rateOverTime = 20.0f;
        });
        return ps;
    }
    // Frames of 0.05 s, which is one particle a frame at the builder's rate.
    test::EngineWorld world{0.05};
};

TEST_F(ParticleSystemTest, PlayStopAndClear) {
    ParticleSystem* ps = Make("Burst");
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    world.RunSeconds(0.5);
    EXPECT_GT(ps->particleCount(), 5);

    // Stopping emission keeps the particles alive; the system plays until the last dies.
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // Nothing is born after Stop, so from here the count can only stay level or fall.
    const int alive = ps->particleCount();
    world.RunFrame();
    EXPECT_LE(ps->particleCount(), alive);
    // Longer than the longest lifetime of 1.5 s, so even a particle born just before Stop is gone.
    world.RunSeconds(1.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    // Stop and clear ends it at once; Clear alone keeps it emitting.
    ps->Play();
    world.RunSeconds(0.3);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting());
    world.RunSeconds(0.2);
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    // A paused system must hold its time through the ten frames that follow.
    const float t = ps->time();
    world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(ps->time(), t);
}

TEST_F(ParticleSystemTest, SameSeedWithoutAutoSeedEmitsTheSamePattern) {
    ParticleSystem* effect = Make("Effect");
    ParticleSystem* shadow = Make("Shadow");
    // The order matters: the seed is accepted only while the system is stopped, and automatic
    // seeding must be off before Play for the chosen seed to be used.
    for (ParticleSystem* p : {effect, shadow}) {
        p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        p->SetRandomSeed(12345);
        p->SetUseAutoRandomSeed(false);
        p->Play();
    }
    world.RunSeconds(0.6);
    ASSERT_EQ(effect->particleCount(), shadow->particleCount());
    ASSERT_GT(effect->particleCount(), 0);
    // Compared index by index, so the order of emission has to match as well as the values.
    for (int i = 0; i < effect->particleCount(); ++i) {
        EXPECT_FLOAT_EQ(effect->particles()[i].startLifetime, shadow->particles()[i].startLifetime);
        EXPECT_TRUE(
            Vector3::Approx(effect->particles()[i].velocity, shadow->particles()[i].velocity));
    }
    // A different seed gives another pattern.
    shadow->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    shadow->SetRandomSeed(999);
    shadow->Play();
    // Restarted without setting a seed, so it runs on 12345 again, against 999 for the other.
    effect->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    effect->Play();
    world.RunSeconds(0.2);
    ASSERT_GT(effect->particleCount(), 0);
    EXPECT_NE(effect->particles()[0].startLifetime, shadow->particles()[0].startLifetime);

    // The seed cannot change while playing.
    test::LogCapture logs;
    effect->SetRandomSeed(1);
    EXPECT_EQ(effect->randomSeed(), 12345u);
    EXPECT_TRUE(logs.Contains("the random seed can only be set while it is stopped"));
}

TEST_F(ParticleSystemTest, OneShotSystemBurstsStopsAndRunsItsStopAction) {
    MessageTable::Instance().Register<StopListener>("OnParticleSystemStopped",
                                                    &StopListener::OnParticleSystemStopped);
    ParticleSystem* ps = Make("Confetti");
    auto* listener = ps->gameObject()->AddComponent<StopListener>();
    ps->main().loop = false;
    ps->main().startLifetime = 0.4f;
    ps->main().stopAction = ParticleSystemStopAction::Callback;
    // With no steady rate only the bursts emit, which makes the counts below exact.
    ps->emission().rateOverTime = 0.0f;
    // The second burst reads as time, count, cycles and interval: 10 particles at 0.5 s and 10
    // more at 0.7 s.
    ps->emission().bursts = {{0.0f, 30}, {0.5f, 10, 2, 0.2f}};
    ps->Play();
    world.RunFrame();
    EXPECT_EQ(ps->particleCount(), 30);
    world.RunSeconds(0.5);  // t = 0.55: the first burst has died, the second fired once
    EXPECT_EQ(ps->particleCount(), 10);
    world.RunSeconds(0.2);  // its second cycle at 0.7
    // At t = 0.75 both cycles are alive, as those born at 0.5 last until 0.9.
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isPlaying());
    // Now t = 1.55, past the 1 s duration and the last deaths at about 1.1, so the system has
    // stopped and called back once.
    world.RunSeconds(0.8);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(listener->stops, 1);
}

TEST_F(ParticleSystemTest, ChildrenFollowAndPlayOnAwakeRestartsOnActivation) {
    ParticleSystem* parent = Make("Effect");
    ParticleSystem* child = Make("Sparks", parent->transform());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Play(false);
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isStopped());
    // Without children this time: the child that was stopped along with its parent stays stopped.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_TRUE(child->isStopped());

    // Deactivation stops and clears; with play on awake the effect starts again when shown.
    parent->main().playOnAwake = true;
    world.RunSeconds(0.3);
    parent->gameObject()->SetActive(false);
    EXPECT_TRUE(parent->isStopped());
    EXPECT_EQ(parent->particleCount(), 0);
    parent->gameObject()->SetActive(true);
    EXPECT_TRUE(parent->isPlaying());
    // It had run for 0.3 s before being hidden, so zero shows a restart and not a resume.
    EXPECT_FLOAT_EQ(parent->time(), 0.0f);

    // Simulate jumps ahead and holds.
    child->Simulate(0.5f, false);
    EXPECT_TRUE(child->isPaused());
    EXPECT_NEAR(child->time(), 0.5f, 1e-4);
    // Half a second at 20 a second gives 10, produced without running a world frame.
    EXPECT_EQ(child->particleCount(), 10);
}

}  // namespace
}  // namespace pev::engine
