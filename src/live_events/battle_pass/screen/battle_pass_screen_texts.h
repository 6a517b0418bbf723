/*
 * Keeps the strings shared by the rows, the header and the claim button as compile-time constants,
 * so that code naming the same sound or text cannot drift apart.
 */
#pragma once

namespace pev {

// The battle pass screen's own texts: localisation keys, sounds and animator triggers.
struct BattlePassScreenTexts {
    // Passed together with a sound name on every PlayOneShot call made by the claim button and the
    // header.
    static constexpr const char* kSoundBank = "BattlePassSounds";
    static constexpr const char* kClaimSound = "InOutAndTick";
    static constexpr const char* kPadlockUnlockSound = "PadlockUnlock";
    static constexpr const char* kPadlockWobbleSound = "PadlockWobble";
    static constexpr const char* kStepDoneSound = "StepDonusum";

    static constexpr const char* kUnlockTrigger = "Unlock";
    static constexpr const char* kLockShakeTrigger = "LockShake";

    // These keys go through the localisation lookup before display and are not themselves shown to
    // the player.
    static constexpr const char* kPopoverReachedNotOwned = "Description_Popover_BattlePass";
    static constexpr const char* kPopoverFutureTrack = "Description_Popover_BattlePass_2";
    static constexpr const char* kPopoverFutureNotOwned = "Description_Popover_BattlePass_3";
    static constexpr const char* kPopoverFuture = "Description_Popover_BattlePass_4";
    static constexpr const char* kPopoverClaimed = "Description_Popover_BattlePass_5";
    static constexpr const char* kBankDescription = "Description_BonusBank";
    static constexpr const char* kBankDescriptionActive = "Description_BonusBank_Active";
    static constexpr const char* kFinished = "Finished";

    // Progress fills the first slot and the target the second, so 3 of 10 reads "3/10".
    static constexpr const char* kProgressFormat = "{0}/{1}";
};

}  // namespace pev
