/*
 * Settles one yes-or-no answer while the object is constructed, from an encrypted save file, and
 * keeps it for the object's lifetime, so a file written later goes unnoticed.
 */
#include "economy/contracts/battle_pass_ownership_stand_in.h"

#include <fmt/format.h>

#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_file_names.h"
#include "foundation/save/save_key_setting.h"
#include "platform/base/file_system.h"
#include "platform/base/json_fields.h"
#include "platform/engine/debug.h"

namespace pev {

namespace {
// Only the owned flag of the battle-pass file; its other fields are ignored.
struct OwnedFlag {
    bool _isOwned = false;
    PEV_JSON_FIELDS(OwnedFlag, _isOwned)
};
}  // namespace

BattlePassOwnershipStandIn::BattlePassOwnershipStandIn()
    : BattlePassOwnershipStandIn(SaveFile::PathOf(SaveFileNames::BattlePassData)) {}

BattlePassOwnershipStandIn::BattlePassOwnershipStandIn(const std::string& path) {
    // A missing file is no error: isOwned_ keeps its default of false and nothing is logged.
    if (!File::Exists(path)) return;
    OwnedFlag flag;
    const auto read = SaveFile::ReadInto(path, PevEncryptor(SaveKeySetting::Value()), flag);
    if (!read) {
        engine::Debug::LogError(fmt::format(
            "{} | The battle pass file {} cannot be read ({}); the pass counts as not owned.",
            kName, path, read.Error()));
        return;
    }
    // Assigned only after a successful read, so a flag half filled by a failed one is never taken
    // over.
    isOwned_ = flag._isOwned;
}

}  // namespace pev
