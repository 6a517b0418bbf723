/*
 * Tests the enchanted path, an offer made of free and paid steps that a player enters at the paid
 * step of their tier. The converter turns a step number and the start tier into an entry of the
 * configured path, the controller accepts the product of the inner tier, and the model keeps the
 * progress across purchases and restarts. The tests walk the path, buy along it through the
 * handler into the next offer, and finally check which configured paths are refused and why.
 */
#include "offers/kinds/enchanted_path/enchanted_path_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "offers/offers_test_support.h"

namespace pev {
namespace {

class EnchantedPathTest : public test::OffersWorld {
  protected:
    EnchantedPathTest() {
        UseRealKinds();
        // Traditional gets no date range, so it cannot become the active kind in place of the
        // enchanted path.
        WriteTraditionalResource(test::TraditionalDocument(1, {}));
        WriteResource(OfferConfigPaths::EnchantedPath,
                      test::EnchantedPathDocument(1, {Today(), Tomorrow()}, test::TenStepPath()));
    }
    test::Range Today() const {
        return {clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromDays(1)};
    }
    // Begins at the very moment Today ends. As the end of a window is exclusive, one offer follows
    // the other without a gap.
    test::Range Tomorrow() const {
        return {clock->now + TimeSpan::FromDays(1), clock->now + TimeSpan::FromDays(3)};
    }
    // The path index of a step: its coins are 10 + index.
    static int IndexOf(const EnchantedPathOfferTierModel* step) {
        // An amount of 13 means path index 3; a missing step gives -1.
        return step ? static_cast<int>(step->ConsumableData.Item("VirtualCurrency")->Amount()) - 10
                    : -1;
    }
    std::vector<int> Walk(int startTier, int steps) {
        // The start tier decides which path entry a step number stands for, so it is set before
        // the walk.
        epdm->Model->SetCurrentEnchantedPathStartTier(startTier);
        std::vector<int> walked;
        for (int n = 0; n < steps; ++n)
            walked.push_back(IndexOf(enchantedConverter->GetOfferStep(n)));
        return walked;
    }
};

// Steps 0 to 2 are the first three path entries for each tier that has a paid step. Step 3 jumps
// to that paid step, and after the last entry the final three repeat. With start tier 2, step 3 is
// entry 5, step 7 is entry 9 and step 8 goes back to entry 7. Tier 5 has no paid step, so there is
// no path at all.
TEST_F(EnchantedPathTest, EachStartTierEntersThePathAtItsPaidStepAndTheTailRepeats) {
    Boot();
    ASSERT_EQ(ActiveName(), OfferKindNames::EnchantedPath);
    struct Row {
        int startTier;
        std::vector<int> walk;
    };
    const Row rows[] = {
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 7, 8, 9, 7}},
        {2, {0, 1, 2, 5, 6, 7, 8, 9, 7, 8, 9, 7}},
        {3, {0, 1, 2, 7, 8, 9, 7, 8, 9, 7}},
        {4, {0, 1, 2, 9, 7, 8, 9, 7, 8}},
        {5, {-1, -1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.startTier);
        EXPECT_EQ(Walk(row.startTier, static_cast<int>(row.walk.size())), row.walk);
    }
    // Three steps also from the last step of a path; far past the end the tail still wraps.
    epdm->Model->SetCurrentEnchantedPathStartTier(4);
    std::vector<int> steps;
    for (const auto* step : enchantedConverter->GetOfferSteps(3)) steps.push_back(IndexOf(step));
    EXPECT_EQ(steps, (std::vector<int>{9, 7, 8}));
    // The tail is three entries long, so 1000 full rounds after step 3 lead back to entry 9.
    EXPECT_EQ(IndexOf(enchantedConverter->GetOfferStep(3 + 3 * 1000)), 9);
    // Products by tier are the paid steps of the whole path.
    EXPECT_EQ(enchantedConverter->GetOfferProduct(2)->ProductID(), "ep_2_5");
    EXPECT_TRUE(enchantedConverter->GetOfferDiscountModel(4).HasDiscount);
    // The argument here is a step number under start tier 4, not a tier: step 3 is entry 9, step 4
    // is entry 7, and step 2 is free and has no product.
    EXPECT_EQ(enchanted->GetOfferProductID(3), "ep_4_9");
    EXPECT_EQ(enchanted->GetOfferProductID(4), "ep_3_7");
    EXPECT_EQ(enchanted->GetOfferProductID(2), "");
    EXPECT_EQ(enchantedConverter->GetEnchantedPathStepBgColorsList().size(), 3u);
}

TEST_F(EnchantedPathTest, PurchasesMoveTheInnerTierOnAndNeverEndTheOffer) {
    tier = std::make_unique<TierDataProvider>();
    tier->Model->SetTierLevel(4);
    tier.reset();
    Boot();
    ASSERT_EQ(ActiveName(), OfferKindNames::EnchantedPath);
    const auto& model = *epdm->Model;
    EXPECT_EQ(model.CurrentInnerTier(), 4);
    // Zero stands for no purchase made yet in this offer.
    EXPECT_EQ(model.CurrentEventTier(), 0);
    EXPECT_FALSE(enchanted->CanPurchaseSucceeded("ep_3_7"));
    ASSERT_TRUE(handler->CanPurchaseSucceeded("ep_4_9").CanPurchase);
    handler->PurchaseSucceeded();
    // Behind entry 9 the path goes on at entry 7, a paid step of tier 3, so that becomes the inner
    // tier. The event tier keeps the tier just bought.
    EXPECT_EQ(model.CurrentInnerTier(), 3);
    EXPECT_EQ(model.CurrentEventTier(), 4);
    EXPECT_EQ(model.CurrentStepProgress(), 1);
    EXPECT_TRUE(model.Purchased());
    EXPECT_TRUE(enchanted->IsAvailable());
    // The next paid step the window shows is the one the check accepts.
    EXPECT_TRUE(handler->CanPurchaseSucceeded("ep_3_7").CanPurchase);
    handler->PurchaseSucceeded();
    // Entry 8 is free, so the next paid step after entry 7 is entry 9, of tier 4 again.
    EXPECT_EQ(model.CurrentInnerTier(), 4);
    EXPECT_EQ(model.CurrentEventTier(), 3);
    EXPECT_TRUE(enchanted->IsAvailable());

    Restart();
    // Restart may replace the model, so from here on it is read through epdm and not through the
    // reference taken above.
    EXPECT_EQ(epdm->Model->CurrentInnerTier(), 4);
    EXPECT_EQ(epdm->Model->CurrentStepProgress(), 2);
    EXPECT_TRUE(enchanted->IsAvailable());

    // A new offer restarts at step 0, with the inner tier the then current tier.
    tier->Model->SetTierLevel(2);
    // This reaches the finish of the first window and the start of the second, so ending the old
    // offer also starts the new one.
    clock->now += TimeSpan::FromDays(1);
    handler->OnTimerFinished();
    ASSERT_EQ(ActiveName(), OfferKindNames::EnchantedPath);
    EXPECT_EQ(epdm->Model->CurrentStepProgress(), 0);
    EXPECT_EQ(epdm->Model->CurrentInnerTier(), 2);
    EXPECT_EQ(epdm->Model->CurrentEnchantedPathStartTier(), 2);
    EXPECT_EQ(epdm->Model->CurrentEventTier(), 0);
    EXPECT_FALSE(epdm->Model->Purchased());
}

TEST(EnchantedPathChecks, OnlyAPathWhosePaidStepsMeetTheInnerTierIsUsed) {
    struct Row {
        const char* name;
        // One number for each path step: 0 is a free step, any other the tier level of a paid one.
        std::vector<int> tiers;
        int colours;
        // Only a part of the expected message. The path steps named in it count from 0, so step 10
        // is the eleventh entry.
        const char* reason;  // "" when accepted
    };
    const Row rows[] = {
        {"the ten-step example", test::TenStepPath(), 3, ""},
        {"paid steps back to back", {0, 0, 0, 1, 2, 3, 4}, 3, ""},
        {"fewer than 3 steps", {1, 2}, 3, "has 2 steps, fewer than 3"},
        {"fewer than 3 colours", test::TenStepPath(), 2, "2 colours, fewer than 3"},
        {"fewer than 4 paid steps", {0, 0, 0, 1, 0, 2, 0, 3}, 3, "3 paid steps, fewer than 4"},
        {"no tier-3 paid step", {0, 0, 0, 1, 0, 2, 0, 4, 0, 4}, 3, "no paid step of tier level 3"},
        {"a paid tier-1 step among the first three",
         {1, 0, 0, 0, 2, 0, 3, 0, 4},
         3,
         "for start tier 2, path step 0"},
        {"tiers out of order", {0, 0, 0, 2, 0, 1, 0, 3, 0, 4}, 3, "for start tier 1, path step 3"},
        {"a paid step after the tier-4 one",
         {0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 3},
         3,
         "for start tier 1, path step 10"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Parsing does not judge the path: a faulty one still gives a record, and
        // ConfigurationProblem then names the fault. The empty range list is no problem for it.
        auto record = CurrentDataProvider<EnchantedPathOfferBase>::ParseRecord(
            test::EnchantedPathDocument(1, {}, row.tiers, row.colours));
        ASSERT_NE(record, nullptr);
        const auto problem = record->ConfigurationProblem();
        if (std::string(row.reason).empty()) {
            // No value means the path can be used; the second accepted row shows that paid steps
            // need no free ones between them.
            EXPECT_EQ(problem, std::nullopt);
        } else {
            ASSERT_TRUE(problem.has_value());
            EXPECT_NE(problem->find(row.reason), std::string::npos) << *problem;
        }
    }
}

}  // namespace
}  // namespace pev
