/*
 * Tests how purchases raise the offer tier and how unbought offers lower it, with the state kept
 * in a saved model. Small helpers repeat the calls that the offer selection and the system
 * controller make, and a table of scenarios compares the whole state after each step. The
 * remaining tests cover the defaults, the writes made by one purchase and what a restart brings
 * back.
 */
#include "offers/tiers/tier_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/save/save_test_support.h"
#include "offers/tiers/tier_data_model.h"

namespace pev {
namespace {

constexpr const char* kA = "TraditionalController";
constexpr const char* kB = "GrowingController";
constexpr const char* kC = "ChooseOneController";

class TierManagerTest : public test::SaveFixture {
  protected:
    // Gives the state as one line, such as 2 'TraditionalController' 0 due: tier, last bought
    // kind, expired count and a mark for a deferred decrease. The purchase time isn't part of it
    // and is checked separately.
    std::string State() const {
        const auto& m = *provider_->Model;
        return std::to_string(m.TierLevel()) + " '" + m.LastBoughtOfferType() + "' " +
               std::to_string(m.ExpiredOfferCount()) +
               (m.MustTierDecreaseAtNextOffer() ? " due" : "");
    }

    // What the selection does when it starts an offer of `kind`.
    void StartOffer(const std::string& kind) {
        auto& m = *provider_->Model;
        // A deferred decrease goes first and is passed the last bought kind, so the tier drops and
        // the new offer isn't counted: "2 'TraditionalController' 0 due" becomes "1 '' 0".
        // Starting the bought kind again only sets the mark, which leaves the player a chance to
        // buy before the tier drops. Starting another kind counts towards the expired offers.
        if (m.MustTierDecreaseAtNextOffer())
            manager_.TryDecreaseTierLevel(m.LastBoughtOfferType());
        else if (kind == m.LastBoughtOfferType())
            m.SetMustTierDecreaseAtNextOffer(true);
        else
            manager_.TryDecreaseTierLevel(kind);
    }
    // What the system controller does when an offer ends unbought.
    void EndUnbought(const std::string& kind) { manager_.TryDecreaseTierLevel(kind); }
    void Buy(const std::string& kind) { manager_.IncreaseTierLevel(kind); }

    void Restart() {
        // The manager is rebuilt after the provider because the old one was made from the previous
        // provider's model.
        provider_ = std::make_unique<TierDataProvider>();
        manager_ = TierManager(provider_->Model);
    }

    // Declared before manager_, whose initializer reads the model from it; members are initialized
    // in the order of declaration.
    std::unique_ptr<TierDataProvider> provider_ = std::make_unique<TierDataProvider>();
    TierManager manager_{provider_->Model};
};

TEST_F(TierManagerTest, AFreshInstallIsTierOneAndWritesNothing) {
    EXPECT_EQ(State(), "1 '' 0");
    EXPECT_EQ(manager_.TierLevel(), 1);
    EXPECT_EQ(manager_.MaxTierLevel(), 4);
    EXPECT_EQ(provider_->Model->LastBoughtOfferTime(), DateTime::MinValue);
    EXPECT_FALSE(Exists("ofrts"));
}

TEST_F(TierManagerTest, TheRulesFollowTheScenarios) {
    struct Step {
        enum { Buy, Start, End, Decrease, SetLevel } action;
        // For SetLevel this holds the level as text, and for Decrease it isn't used by the action.
        const char* kind;
        const char* after;
    };
    struct Scenario {
        const char* name;
        std::vector<Step> steps;
    };
    // An unbought offer counts once at its start and once at its end. Five of them therefore take
    // the count from 1 to 9, and the tenth call lowers tier 2 to 1 and clears both the kind and
    // the count instead of storing 10. A purchase also clears the count and any deferred decrease,
    // and keeps the tier at 4 at most.
    const Scenario scenarios[] = {
        {"tier 4 stays 4 on a further purchase",
         {{Step::SetLevel, "4", "4 '' 0"},
          {Step::Start, kB, "4 '' 1"},
          {Step::Buy, kB, "4 'GrowingController' 0"}}},
        {"tier 1 stays 1 on a decrease but forgets the kind",
         {{Step::Buy, kA, "2 'TraditionalController' 0"},
          {Step::Decrease, "", "1 '' 0"},
          {Step::Decrease, "", "1 '' 0"}}},
        {"the bought kind again, ended unbought, lowers once at its end",
         {{Step::Buy, kA, "2 'TraditionalController' 0"},
          {Step::Start, kA, "2 'TraditionalController' 0 due"},
          {Step::End, kA, "1 '' 0"},
          {Step::Start, kB, "1 '' 1"},
          {Step::End, kB, "1 '' 2"}}},
        {"a next offer started at once takes the decrease; the end step only counts",
         {{Step::Buy, kA, "2 'TraditionalController' 0"},
          {Step::Start, kA, "2 'TraditionalController' 0 due"},
          {Step::Start, kB, "1 '' 0"},
          {Step::End, kA, "1 '' 1"}}},
        {"buying the repeated kind clears the deferred decrease",
         {{Step::Buy, kA, "2 'TraditionalController' 0"},
          {Step::Start, kA, "2 'TraditionalController' 0 due"},
          {Step::Buy, kA, "3 'TraditionalController' 0"}}},
        {"five unbought offers of other kinds lower the tier",
         {{Step::Buy, kA, "2 'TraditionalController' 0"},
          {Step::Start, kB, "2 'TraditionalController' 1"},
          {Step::End, kB, "2 'TraditionalController' 2"},
          {Step::Start, kC, "2 'TraditionalController' 3"},
          {Step::End, kC, "2 'TraditionalController' 4"},
          {Step::Start, kB, "2 'TraditionalController' 5"},
          {Step::End, kB, "2 'TraditionalController' 6"},
          {Step::Start, kC, "2 'TraditionalController' 7"},
          {Step::End, kC, "2 'TraditionalController' 8"},
          {Step::Start, kB, "2 'TraditionalController' 9"},
          {Step::End, kB, "1 '' 0"}}},
        {"with nothing bought, an absent kind equals the empty last kind",
         {{Step::End, "", "1 '' 0"}}},
        {"an out-of-range level comes back into range",
         {{Step::SetLevel, "9", "9 '' 0"}, {Step::Buy, kA, "4 'TraditionalController' 0"}}},
    };
    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // All scenarios share one provider, so each has to begin from the fresh state or it would
        // inherit the tier and kind of the one before.
        provider_->Model->UpdateModel(1, "", 0, false);
        for (const auto& step : scenario.steps) {
            switch (step.action) {
                case Step::Buy:
                    Buy(step.kind);
                    break;
                case Step::Start:
                    StartOffer(step.kind);
                    break;
                case Step::End:
                    EndUnbought(step.kind);
                    break;
                case Step::Decrease:
                    manager_.DecreaseTierLevel();
                    break;
                case Step::SetLevel:
                    // Sets the model directly, past the manager's limits: 9 is stored as 9 until
                    // the next purchase brings it down to 4.
                    provider_->Model->SetTierLevel(std::stoi(step.kind));
                    break;
            }
            EXPECT_EQ(State(), step.after) << "after " << step.kind;
        }
    }
}

// One purchase raises six events, and each one saves. The first already shows tier 2 but no kind
// yet, so a listener or an early write can see a half-done update; only the last has everything.
TEST_F(TierManagerTest, AnUpdateWritesSixTimesAndTheLastWriteIsComplete) {
    std::vector<std::string> events;
    auto sub = provider_->Model->OnChanged([&](TierDataModel& now, const TierDataModel& old) {
        events.push_back(std::to_string(old.TierLevel()) + "->" + std::to_string(now.TierLevel()) +
                         " '" + old.LastBoughtOfferType() + "'->'" + now.LastBoughtOfferType() +
                         "'");
    });
    Buy(kA);
    // Stops the test on a wrong count, since front() and back() on an empty vector are undefined.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events.front(), "1->2 ''->''");
    EXPECT_EQ(events.back(), "1->2 ''->'TraditionalController'");
    EXPECT_EQ(Writes(TierDataHandler::kName), 6);
    EXPECT_EQ(DecryptFile("ofrts"),
              R"({"_tierLevel":2,"_lastBoughtOfferType":"TraditionalController",)"
              R"("_expiredOfferCount":0,"_mustTierDecreaseAtNextOffer":false})");
    // The time is set in memory, yet the saved text above has no field for it.
    EXPECT_NE(provider_->Model->LastBoughtOfferTime(), DateTime::MinValue);
}

// Two purchases give tier 3, the start of kC counts 1, and starting kB, the last bought kind, sets
// the deferred mark. All of this comes back from the file, while the time returns to its default.
TEST_F(TierManagerTest, ARestartKeepsEverythingButTheTime) {
    Buy(kA);
    Buy(kB);
    StartOffer(kC);
    StartOffer(kB);
    EXPECT_EQ(State(), "3 'GrowingController' 1 due");
    Restart();
    EXPECT_EQ(State(), "3 'GrowingController' 1 due");
    EXPECT_EQ(provider_->Model->LastBoughtOfferTime(), DateTime::MinValue);
}

}  // namespace
}  // namespace pev
